/*
 * Turns a Qt font into 256 OpenGL display lists, one per CP1251 byte, and draws text by calling
 * them. BuildBitmapFont rasterises each code with QPainter and compiles it into a list; the base
 * it returns is what DrawGLText and DeleteFontLists take, with 0 meaning no font. Building,
 * drawing and deleting need a current context that holds those lists.
 */
#include "profile/GlFonts.h"

#include "protocol/TextHelpers.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtGui/qopengl.h>

#include <algorithm>
#include <string>

namespace profile {

namespace {

constexpr int kCodes = 256;
constexpr size_t kLongestText = 255;

} // namespace

QFont GraphFont(int pixelHeight) {
    QFont font;
    // The families are tried in this order; the serif hint guides the choice when none is
    // installed.
    font.setFamilies({QStringLiteral("Times New Roman Cyr"), QStringLiteral("Times New Roman"),
                      QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Bold);
    return font;
}

GlyphBitmap RasteriseGlyph(const QFont& font, unsigned char code) {
    const QString text = orv::FromCp1251(std::string(1, static_cast<char>(code)));
    const QFontMetrics metrics(font);
    GlyphBitmap glyph;
    glyph.advance = metrics.horizontalAdvance(text);
    if (code < 0x20)
        return glyph; // control codes draw nothing
    const QRect ink = metrics.boundingRect(text);
    // The cell covers both the advance box and the ink, so overhanging strokes are not cut.
    // QRect::right is inclusive, hence the + 1: ink from -2 to 11 with an advance of 10 gives left
    // -2, right 12, width 14 and xOrigin 2.
    const int left = std::min(0, ink.left());
    const int right = std::max(static_cast<int>(glyph.advance), ink.right() + 1);
    const int top = std::min(-metrics.ascent(), ink.top());
    const int bottom = std::max(metrics.descent(), ink.bottom() + 1);
    glyph.width = right - left;
    glyph.height = bottom - top;
    glyph.xOrigin = -left;
    // Qt counts y downwards from the baseline, so bottom is the number of rows below it, which is
    // the origin glBitmap expects.
    glyph.yOrigin = bottom;
    if (glyph.width <= 0 || glyph.height <= 0)
        return GlyphBitmap{0, 0, 0, 0, glyph.advance, {}};

    QImage image(glyph.width, glyph.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(-left, -top, text);
    }
    const int rowBytes = (glyph.width + 7) / 8;
    glyph.bits.assign(static_cast<size_t>(rowBytes * glyph.height), 0);
    for (int row = 0; row < glyph.height; ++row) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        // glBitmap takes the bottom row first, so the image is stored upside down.
        unsigned char* out = glyph.bits.data() + static_cast<size_t>(glyph.height - 1 - row) *
                                                     static_cast<size_t>(rowBytes);
        for (int col = 0; col < glyph.width; ++col) {
            // Pixels at least half covered are set, the leftmost in the highest bit: column 10 is
            // bit 0x20 of byte 1.
            if (qAlpha(pixels[col]) >= 128)
                out[col / 8] |= static_cast<unsigned char>(0x80 >> (col % 8));
        }
    }
    return glyph;
}

unsigned BuildBitmapFont(int pixelHeight) {
    const GLuint base = glGenLists(kCodes);
    if (base == 0)
        return 0;
    const QFont font = GraphFont(pixelHeight);
    // The rows are packed to whole bytes; the default alignment of 4 would make OpenGL skip bytes
    // between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int code = 0; code < kCodes; ++code) {
        const GlyphBitmap glyph = RasteriseGlyph(font, static_cast<unsigned char>(code));
        glNewList(base + static_cast<GLuint>(code), GL_COMPILE);
        // The advance moves the raster position even when there are no bits, so consecutive lists
        // set a line of text.
        glBitmap(glyph.width, glyph.height, static_cast<GLfloat>(glyph.xOrigin),
                 static_cast<GLfloat>(glyph.yOrigin), static_cast<GLfloat>(glyph.advance), 0,
                 glyph.bits.empty() ? nullptr : glyph.bits.data());
        glEndList();
    }
    return base;
}

void DeleteFontLists(unsigned base) {
    if (base != 0)
        glDeleteLists(base, kCodes);
}

void DrawGLText(std::string_view text, unsigned base) {
    if (base == 0 || text.empty())
        return;
    // Longer texts are cut to 255 bytes.
    const size_t length = std::min(text.size(), kLongestText);
    glListBase(base);
    // Each byte is added to the list base, so "A" (65) calls list base + 65. The text starts at
    // the current raster position, which the caller must have set.
    glCallLists(static_cast<GLsizei>(length), GL_UNSIGNED_BYTE, text.data());
}

} // namespace profile
