/*
 * Shows an LED picture as a tool button's icon, taken from a shared LedPictures that is held by
 * reference and so must outlive the button.
 */
#include "ui/PictureButton.h"

namespace ui {

PictureButton::PictureButton(const LedPictures& pictures, bool latching, LedPicture designed,
                             QWidget* parent)
    : QToolButton(parent), pictures_(pictures), picture_(designed) {
    setFocusPolicy(Qt::NoFocus);
    setCheckable(latching);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(20, 20));
    setIcon(pictures_.Icon(designed));
}

void PictureButton::SetPicture(LedPicture picture) {
    picture_ = picture;
    setIcon(pictures_.Icon(picture));
}

} // namespace ui
