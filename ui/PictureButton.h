#pragma once
// A speed button whose picture is an indicator LED. Latching ones toggle their down state on
// every click (checkable); plain ones are indicators that may still have a click handler.

#include "ui/LedPictures.h"

#include <QToolButton>

namespace ui {

class PictureButton : public QToolButton {
    Q_OBJECT
public:
    // designed: the picture the window was designed with; shown until SetPicture is called
    // (its icon appears only once the pictures are loaded).
    PictureButton(const LedPictures& pictures, bool latching, LedPicture designed,
                  QWidget* parent = nullptr);

    void SetPicture(LedPicture picture);
    LedPicture Picture() const { return picture_; }

    bool IsLatching() const { return isCheckable(); }

private:
    const LedPictures& pictures_;
    LedPicture picture_;
};

} // namespace ui
