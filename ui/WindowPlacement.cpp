#include "ui/WindowPlacement.h"

namespace ui {

void ShowCentred(QWidget& window, const QWidget& over) {
    // Shown first so that its frame is known.
    window.show();
    const QRect main = over.frameGeometry();
    const QRect other = window.frameGeometry();
    window.move(main.left() + main.width() / 2 - other.width() / 2,
                main.top() + main.height() / 2 - other.height() / 2);
}

} // namespace ui
