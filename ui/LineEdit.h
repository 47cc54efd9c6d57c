#pragma once
// A line edit that reports every key press (before the edit handles it, so a handler may swallow
// it) and the loss of focus as signals; text changes are QLineEdit::textChanged.

#include <QLineEdit>

namespace ui {

class LineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    // Any key, before the edit sees it.
    void KeyDown(int key);
    // A typed character (also Enter as '\r' and Backspace as '\b'), after KeyDown. A handler
    // that sets key to a null QChar discards the character.
    void KeyPress(QChar& key);
    // The focus left the edit.
    void Exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace ui
