#pragma once
// The windows are laid out for Tahoma. Debian's fonts-wine ships a metric-compatible Tahoma
// with Cyrillic outside the fontconfig paths; it is loaded for this process when present, and
// Qt's fallback serves otherwise.

#include <QStringList>

namespace ui {

// The font files looked for, regular and bold.
QStringList TahomaFiles();
// Adds the files that exist to the application's fonts; the number added.
int LoadTahoma(const QStringList& files = TahomaFiles());

} // namespace ui
