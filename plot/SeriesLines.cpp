/*
 * Draws a chart's two series, each replot mapping one line at a time from axis coordinates into a
 * shared pixel buffer. PixelTarget decides once per draw whether the painter's image can be
 * written directly; if so, opaque lines go to DrawPixelLines, and everything else is drawn by
 * QPainter as polylines. NaN values survive the mapping and break the line on both paths.
 */
#include "plot/SeriesLines.h"

#include "plot/PixelLines.h"

#include <cmath>
#include <utility>

namespace plot {

SeriesLines::SeriesLines(QCPAxisRect* area, const std::array<QColor, kLines>& colours)
    : QCPLayerable(area->parentPlot(), QStringLiteral("main")), area_(area) {
    for (int i = 0; i < kLines; ++i)
        lines_.at(i).colour = colours.at(i);
}

// Only stores the points: they appear at the next replot, which the caller has to ask for. A line
// outside 0 and 1 throws from at().
void SeriesLines::Set(int line, QVector<QPointF> points) {
    lines_.at(line).points = std::move(points);
}

QRect SeriesLines::clipRect() const {
    return area_->rect();
}

// Needed for speed as well as looks: PixelTarget turns down a painter with antialiasing on.
void SeriesLines::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    painter->setAntialiasing(false);
}

// Fills pixels_ for linear axes in their normal direction. With keys 0 to 10 over an area at left
// 50 and 200 wide, key 5 lands at 5 * 20 + 50 = 150. Values are subtracted from the bottom, as
// pixel rows count downwards.
void SeriesLines::Map(const Line& line) {
    // The axes' own linear mapping (QCPAxis::coordToPixel), its divisions taken out of the loop.
    const QCPAxis* keys = area_->axis(QCPAxis::atBottom);
    const QCPAxis* values = area_->axis(QCPAxis::atLeft);
    const QRect r = area_->rect();
    const double keyLow = keys->range().lower;
    const double keyScale = r.width() / keys->range().size();
    const double valueLow = values->range().lower;
    const double valueScale = r.height() / values->range().size();
    pixels_.resize(line.points.size());
    QPointF* out = pixels_.data();
    for (const QPointF& p : line.points)
        *out++ = QPointF((p.x() - keyLow) * keyScale + r.left(),
                         r.bottom() - (p.y() - valueLow) * valueScale);
}

QImage* SeriesLines::PixelTarget(QCPPainter* painter) const {
    QPaintDevice* device = painter->device();
    // The device type has to be checked first, as the cast below does not check it.
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    // Device pixels as the plot's pixels, drawn opaque over what is there, the image not shared
    // (writing would copy it away from the painter).
    const bool plain = painter->deviceTransform().type() == QTransform::TxNone &&
                       painter->opacity() == 1.0 &&
                       painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
                       !painter->modes().testFlag(QCPPainter::pmVectorized) &&
                       !painter->testRenderHint(QPainter::Antialiasing);
    return plain && TakesPixelLines(*image) && image->isDetached() ? image : nullptr;
}

void SeriesLines::draw(QCPPainter* painter) {
    // Map divides by both range sizes, so an empty range must not reach it.
    if (area_->axis(QCPAxis::atBottom)->range().size() <= 0 ||
        area_->axis(QCPAxis::atLeft)->range().size() <= 0)
        return;
    QImage* image = PixelTarget(painter);
    // Only the direct path needs this rectangle, since QPainter applies its own clip. PixelTarget
    // has ruled out any transform there, so painter coordinates are image pixels.
    const QRect clip = painter->hasClipping()
                           ? painter->clipBoundingRect().toAlignedRect()
                           : QRect(0, 0, painter->device()->width(), painter->device()->height());
    for (const Line& line : lines_) {
        if (line.points.size() < 2)
            continue;
        // Overwrites the previous line's pixels, so each line must be drawn before the next is
        // mapped.
        Map(line);
        // DrawPixelLines overwrites pixels without blending, so a translucent colour has to take
        // the pen.
        if (image && line.colour.alpha() == 255) {
            DrawPixelLines(*image, clip, pixels_.constData(), pixels_.size(), line.colour.rgb());
            continue;
        }
        // A one-pixel cosmetic pen, each run of joined points a polyline.
        painter->setPen(QPen(line.colour, 0));
        painter->setBrush(Qt::NoBrush);
        qsizetype start = 0;
        // Runs one past the end so that the last run is drawn too. For y values 1, 2, NaN, 3, 4 it
        // draws points 0 to 1 at i = 2 and points 3 to 4 at i = 5.
        for (qsizetype i = 0; i <= pixels_.size(); ++i) {
            if (i < pixels_.size() && !std::isnan(pixels_[i].y()))
                continue;
            // A point alone between two gaps makes no line and is left out, as on the direct path.
            if (i - start > 1)
                painter->drawPolyline(pixels_.constData() + start, static_cast<int>(i - start));
            start = i + 1;
        }
    }
}

} // namespace plot
