/*
 * Lays out the binding window and turns its show and close events into signals. The constructor
 * only prepares the timer; a handler of Shown has to start it, while hiding the window stops it
 * here. The child objects have Qt parents and are deleted with the window, so the public pointers
 * stay valid as long as it lives.
 */
#include "channels/TForm3.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

namespace channels {

TForm3::TForm3(const ui::LedPictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Прив'язка абонента"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedHeight(41);
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(5, 5, 5, 5);
    SBStatusSave = new ui::PictureButton(pictures, false, ui::LedPicture::LedRed, Panel1);
    SBStatusSave->setObjectName(QStringLiteral("SBStatusSave"));
    SBStatusSave->setFixedSize(30, 30);
    top->addWidget(SBStatusSave);
    top->addStretch(1);
    layout->addWidget(Panel1);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    layout->addWidget(RichEdit1, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Sets the period only; the timer does not run yet.
    Timer1->setInterval(1000);

    resize(351, 177);
}

void TForm3::ShowLines(const QStringList& lines) {
    // Plain text replaces the whole content, and any markup characters in a line are shown as they
    // are.
    RichEdit1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        emit Shown();
}

void TForm3::closeEvent(QCloseEvent* event) {
    // Emitted before the event is accepted, so a directly connected slot runs while the window is
    // still visible; hideEvent follows.
    emit Closing();
    event->accept(); // hidden, not destroyed
}

// Hidden by other means than its close button (the status poll hides it when the base is
// gone): a window nobody sees stops polling.
void TForm3::hideEvent(QHideEvent* event) {
    Timer1->stop();
    QWidget::hideEvent(event);
}

} // namespace channels
