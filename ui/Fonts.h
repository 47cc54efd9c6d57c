#pragma once
// The windows are laid out for Tahoma. Debian's fonts-wine ships a metric-compatible Tahoma
// with Cyrillic outside the fontconfig paths; it is loaded for this process when present, and
// Qt's fallback serves otherwise.
//
// Only the regular face is loaded. The package's bold face (tahomabd.ttf) is bold in name and
// spacing only: its strokes are those of the regular face, so bold captions drawn with it look
// regular. Without it Qt draws bold Tahoma by emboldening the regular outlines.

#include <QStringList>

namespace ui {

// The font files looked for.
QStringList TahomaFiles();
// Adds the files that exist to the application's fonts; the number added.
int LoadTahoma(const QStringList& files = TahomaFiles());

} // namespace ui
