/*
 * Shows a picture of fixed size in the plot's layout. The size hints reserve its room plus
 * margins; the first draw runs the paint callback into a pixmap, and later draws only copy it, so
 * a change in what the callback would paint does not show by itself.
 */
#include "plot/PictureElement.h"

#include <QPainter>
#include <QWidget>

#include <utility>

namespace plot {

PictureElement::PictureElement(QCustomPlot* plot, QSize size, Qt::Orientations grows, Painter paint)
    : QCPLayoutElement(plot), size_(size), grows_(grows), paint_(std::move(paint)) {}

QSize PictureElement::minimumOuterSizeHint() const {
    return size_.grownBy(mMargins);
}

QSize PictureElement::maximumOuterSizeHint() const {
    const QSize outer = size_.grownBy(mMargins);
    // Along a direction that does not grow, maximum equals minimum and the layout cannot stretch
    // the element.
    return {grows_ & Qt::Horizontal ? QWIDGETSIZE_MAX : outer.width(),
            grows_ & Qt::Vertical ? QWIDGETSIZE_MAX : outer.height()};
}

void PictureElement::draw(QCPPainter* painter) {
    // Painted again only when the window moves to a screen of another pixel ratio.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (picture_.isNull() || !qFuzzyCompare(picture_.devicePixelRatio(), ratio)) {
        // A 200 x 40 picture at ratio 1.5 takes 300 x 60 pixels; with the ratio set before
        // painting, the callback still draws in 200 x 40 coordinates.
        picture_ = QPixmap(size_ * ratio);
        picture_.setDevicePixelRatio(ratio);
        // A new pixmap's content is undefined until filled.
        picture_.fill(Qt::transparent);
        QPainter p(&picture_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paint_(p);
    }
    const QRect inner = mRect;
    painter->drawPixmap(inner.left() + (inner.width() - size_.width()) / 2,
                        inner.top() + (inner.height() - size_.height()) / 2, picture_);
}

} // namespace plot
