#pragma once
// Controls placed by hand grow and shrink with their text, as the designer's auto-sizing
// labels do. Qt sizes such a child once, when it is first shown, and never again: a text set
// later from code, or a font that settles after the window was built, would be cut. A layout
// that manages the control keeps doing so; this only acts while none does.

#include <QWidget>

namespace ui {

// Fits the control to its text now, and again whenever its text, font or style changes or it
// is shown. The control's top left corner stays where it is.
void KeepFittedToText(QWidget& control);

} // namespace ui
