/*
 * Turns key presses and focus loss into signals around QLineEdit's own handling.
 */
#include "ui/LineEdit.h"

#include <QKeyEvent>

namespace ui {

void LineEdit::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(event->key());
    QChar typed;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        typed = QLatin1Char('\r');
    else if (event->key() == Qt::Key_Backspace)
        typed = QLatin1Char('\b');
    else if (event->text().size() == 1 && event->text().at(0).isPrint())
        typed = event->text().at(0);
    if (!typed.isNull()) {
        emit KeyPress(typed);
        // KeyPress passes typed by reference, so a directly connected handler may have nulled it.
        // Another character put there is ignored, since the base class gets the original event.
        if (typed.isNull()) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void LineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit Exited();
}

} // namespace ui
