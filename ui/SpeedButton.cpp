/*
 * Sets up a text-only button that takes no keyboard focus when clicked and keeps a fixed height.
 */
#include "ui/SpeedButton.h"

namespace ui {

SpeedButton::SpeedButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setText(caption);
}

} // namespace ui
