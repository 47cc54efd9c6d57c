#include "plot/ChartCanvas.h"

#include <QImage>

namespace plot {

namespace {

// A paint buffer as QCustomPlot's own pixmap buffer, in an image of the format a pixmap with
// transparency takes on a raster platform. Cleared, it takes the plot's background where it
// would be transparent, when that is one opaque colour: it is the bottom of the picture.
class ImageBuffer : public QCPAbstractPaintBuffer {
public:
    ImageBuffer(const QSize& size, double devicePixelRatio, const QBrush& background)
        : QCPAbstractPaintBuffer(size, devicePixelRatio), background_(background) {
        reallocateBuffer();
    }

    QCPPainter* startPainting() override { return new QCPPainter(&image_); }
    void draw(QCPPainter* painter) const override { painter->drawImage(0, 0, image_); }
    void clear(const QColor& colour) override {
        const bool plain =
            background_.style() == Qt::SolidPattern && background_.color().alpha() == 255;
        under_ = colour.alpha() == 0 && plain ? background_.color() : QColor();
        image_.fill(under_.isValid() ? under_ : colour);
    }

    // Whether the picture holds the background as it is now: then it covers the plot alone.
    bool Covers() const {
        return under_.isValid() && background_.style() == Qt::SolidPattern &&
               background_.color() == under_;
    }

protected:
    void reallocateBuffer() override {
        setInvalidated();
        image_ = QImage(mSize * mDevicePixelRatio, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(mDevicePixelRatio);
        under_ = QColor();
    }

private:
    QImage image_;
    const QBrush& background_; // the plot's
    QColor under_;             // the background cleared to; invalid: cleared transparent
};

} // namespace

ChartCanvas::ChartCanvas(QWidget* parent) : QCustomPlot(parent) {
    // One buffer for the whole picture: the overlay (for selections, which this plot has none
    // of) would be a second one, cleared and laid over the first at every replot.
    layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    // The first replot is still queued: it takes this buffer instead of making a pixmap.
    picture_.reset(new ImageBuffer(viewport().size(), mBufferDevicePixelRatio, mBackgroundBrush));
    mPaintBuffers.clear();
    mPaintBuffers.append(picture_);
}

void ChartCanvas::paintEvent(QPaintEvent* event) {
    const bool alone = mPaintBuffers.size() == 1 && mPaintBuffers.front() == picture_;
    if (!alone || !static_cast<const ImageBuffer&>(*picture_).Covers() ||
        !mBackgroundPixmap.isNull()) {
        QCustomPlot::paintEvent(event);
        return;
    }
    QCPPainter painter(this);
    picture_->draw(&painter);
}

} // namespace plot
