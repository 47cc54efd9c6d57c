/*
 * Replaces the axes' own grids: construction switches them off, and each replot fills a one-pixel
 * bar across the area for every tick of the bottom and left axes. The plot owns the object as its
 * QObject parent; the axis rect is only borrowed and must outlive it.
 */
#include "plot/GridLines.h"

#include <cmath>

namespace plot {

GridLines::GridLines(QCPAxisRect* area, const QColor& colour)
    : QCPLayerable(area->parentPlot(), QStringLiteral("grid")), area_(area), colour_(colour) {
    for (QCPAxis* axis : area->axes()) {
        axis->grid()->setVisible(false);
        // The grid runs where the tick marks would be.
        axis->setTickPen(Qt::NoPen);
    }
}

QRect GridLines::clipRect() const {
    return area_->rect();
}

void GridLines::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    painter->setAntialiasing(false);
}

void GridLines::draw(QCPPainter* painter) {
    const QRect r = area_->rect();
    for (QCPAxis* axis : {area_->axis(QCPAxis::atBottom), area_->axis(QCPAxis::atLeft)}) {
        const bool vertical = axis->orientation() == Qt::Horizontal;
        for (const double tick : axis->tickVector()) {
            // Rounded to a whole pixel, so each bar covers exactly one column or row.
            const int at = static_cast<int>(std::lround(axis->coordToPixel(tick)));
            // QRect's right() is left + width - 1: with left 50 and width 100, a tick at 149 gets
            // a line and one at 150 none.
            if (vertical && at >= r.left() && at <= r.right())
                painter->fillRect(at, r.top(), 1, r.height(), colour_);
            else if (!vertical && at >= r.top() && at <= r.bottom())
                painter->fillRect(r.left(), at, r.width(), 1, colour_);
        }
    }
}

} // namespace plot
