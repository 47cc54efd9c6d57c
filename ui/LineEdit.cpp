#include "ui/LineEdit.h"

#include <QKeyEvent>

namespace ui {

void LineEdit::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(event->key(), event->text());
    QLineEdit::keyPressEvent(event);
}

void LineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit Exited();
}

} // namespace ui
