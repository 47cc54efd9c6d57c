#pragma once
// One-pixel lines written straight into a 32-bit image, for the plot's series: each point a
// mapped figure, a NaN between two runs of joined points. The pixels are the ones an aliased
// cosmetic pen would choose along the way (the major axis at pixel centres, the minor one cut
// down to its pixel), so the picture looks as QPainter's; what it saves is QPainter's cost for
// every segment and every pixel, which was a third of a tick's drawing.

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>

namespace plot {

// Whether DrawPixelLines can write into image: 32 bits a pixel, one word each.
bool TakesPixelLines(const QImage& image);

// Draws the polyline through points[0..count) in colour (opaque), in image pixels, leaving out
// every pixel outside clip. A segment that touches a NaN point is not drawn, which breaks the
// line there. Segments are drawn with both ends, so a line is unbroken at every corner.
void DrawPixelLines(QImage& image, const QRect& clip, const QPointF* points, qsizetype count,
                    QRgb colour);

} // namespace plot
