/*
 * Shows each message, question or error as a modal box over the active window; exec() returns only
 * once the operator has answered, so callers wait.
 */
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

// The application's title, as the main window's caption.
QString Title() {
    return QStringLiteral("Orvenna_Desk");
}

} // namespace

void QtDialogs::Message(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, Title(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool QtDialogs::AskYesNo(const QString& text) {
    return AskYesNoTitled(Title(), text);
}

bool QtDialogs::AskYesNoTitled(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    // Yes is the default button, so Enter accepts; No, which Escape picks as well, gives false.
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::ErrorReport(const QString& text) {
    QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace ui
