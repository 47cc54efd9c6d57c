#pragma once
// The plot's widget: QCustomPlot drawing every layer into one image of its own rather than into
// a pixmap, so that what draws many plain pixels (SeriesLines) can write them straight into it.
// The image starts each replot as the plot's background rather than transparent, and a paint
// copies it to the window as it is, where QCustomPlot would fill the background and lay a
// transparent picture over it: the same picture for a fill and a blend less of 600,000 pixels.

#include <qcustomplot.h>

namespace plot {

class ChartCanvas : public QCustomPlot {
public:
    explicit ChartCanvas(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The one paint buffer, while QCustomPlot keeps it the only one.
    QSharedPointer<QCPAbstractPaintBuffer> picture_;
};

} // namespace plot
