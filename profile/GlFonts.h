#pragma once
// Bitmap fonts as OpenGL display lists: one list per character code 0 … 255 (Windows-1251),
// each drawing its glyph at the current raster position and advancing it. Needs a current
// compatibility context.

#include <QFont>
#include <QImage>

#include <string_view>
#include <vector>

namespace profile {

// The 1-bit glyph of one character as glBitmap takes it: rows bottom to top, each row
// (width + 7) / 8 bytes, most significant bit leftmost.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    double xOrigin = 0; // from the bitmap's left edge to the pen position
    double yOrigin = 0; // from the bitmap's bottom row up to the baseline
    double advance = 0;
    std::vector<unsigned char> bits;
};

// The serif face the graph's texts are drawn with, bold, pixelHeight pixels high.
QFont GraphFont(int pixelHeight);

// The glyph of character code (Windows-1251) in font; a pixel is set where the glyph covers
// at least half of it.
GlyphBitmap RasteriseGlyph(const QFont& font, unsigned char code);

// Builds the 256 display lists of a bitmap font; returns their base (0 when none could be had).
unsigned BuildBitmapFont(int pixelHeight);
// Deletes the 256 lists from base on (nothing for 0).
void DeleteFontLists(unsigned base);
// Draws text (Windows-1251, at most its first 255 bytes) at the current raster position.
void DrawGLText(std::string_view text, unsigned base);

} // namespace profile
