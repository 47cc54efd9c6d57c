#pragma once
// A line edit that reports the key presses and the loss of focus as the original toolkit's
// key and exit events. The change event is QLineEdit::textChanged.

#include <QLineEdit>

namespace ui {

class LineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    // Before the edit handles the key (key code, and the typed text, empty for control keys).
    void KeyDown(int key, const QString& text);
    // The focus left the edit.
    void Exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace ui
