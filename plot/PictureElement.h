#pragma once
// A fixed picture in the plot's layout (a chart's title, its legend): painted once into a pixmap
// of the screen's pixel ratio and copied at every replot, with its size known beforehand. Text
// laid out anew at every replot would cost the plot more than its 4,800 points.

#include <QPixmap>
#include <QSize>

#include <functional>

#include <qcustomplot.h>

namespace plot {

class PictureElement : public QCPLayoutElement {
public:
    using Painter = std::function<void(QPainter&)>;
    // The picture is size large (device-independent pixels) and drawn by paint; the element
    // grows along grows beyond it and draws the picture in its middle.
    PictureElement(QCustomPlot* plot, QSize size, Qt::Orientations grows, Painter paint);

    QSize minimumOuterSizeHint() const override;
    QSize maximumOuterSizeHint() const override;

protected:
    void draw(QCPPainter* painter) override;

private:
    QSize size_;
    Qt::Orientations grows_;
    Painter paint_;
    QPixmap picture_;
};

} // namespace plot
