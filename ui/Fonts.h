#pragma once
// The windows are laid out for Tahoma. Debian's fonts-wine ships a metric-compatible Tahoma
// with Cyrillic outside the fontconfig paths; it is loaded for this process when present, and
// Qt's fallback serves otherwise.
//
// Only the regular face is loaded. The package's bold face (tahomabd.ttf) is bold in name and
// spacing only: its strokes are those of the regular face, so bold captions drawn with it look
// regular. Without it Qt draws bold Tahoma by emboldening the regular outlines.

#include <QString>
#include <QStringList>

namespace ui {

// The font files looked for.
QStringList TahomaFiles();
// Adds the files that exist to the application's fonts; the number added.
int LoadTahoma(const QStringList& files = TahomaFiles());

// The font that draws what a window's own font lacks: Windows' font fallback, asked for a
// character its Tahoma has no glyph for ("№" under Wine), may pick a font that draws another
// one ("¥"). DejaVu Sans has every character of the console's texts (Latin, Cyrillic with the
// Ukrainian letters, "№", "°", "—", "×"), and its licence lets it travel with the installer.
// The installer puts its regular and bold faces into the program's "fonts" folder.
QStringList FallbackFontFiles(const QString& folder);
// Adds the files that exist to the application's fonts and makes their family the first
// substitute of each of families, so that a character one of them cannot draw is drawn in
// it. The family loaded; empty when no file could be added (nothing is substituted then).
QString LoadFallbackFont(const QStringList& files, const QStringList& families);

} // namespace ui
