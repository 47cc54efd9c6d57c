#include "ui/WindowPlacement.h"

#include <QWindow>

namespace ui {

void ShowCentred(QWidget& window, const QWidget& over) {
    // Shown first so that its frame is known.
    window.show();
    const QRect main = over.frameGeometry();
    const QRect other = window.frameGeometry();
    const QPoint place(main.left() + main.width() / 2 - other.width() / 2,
                       main.top() + main.height() / 2 - other.height() / 2);
    window.move(place);
    // The platform is told where the frame goes, not only the client area: a place partly off
    // the screen is kept as it is once the platform's answer is served (the offscreen platform
    // nudges a client area it finds off the screen by the frame's width).
    if (QWindow* handle = window.windowHandle())
        handle->setFramePosition(place);
}

} // namespace ui
