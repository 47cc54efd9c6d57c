#pragma once
// Showing a secondary window centred on another one.

#include <QWidget>

namespace ui {

// Shows window (not modal) and places it on the centre of over: left = over's left + half its
// width − half the window's width, likewise for the top; the halves truncated.
void ShowCentred(QWidget& window, const QWidget& over);

} // namespace ui
