#pragma once
// A chart's grid: a line at every tick of its time and value axes, across its plot area. Each
// line is filled as a one-pixel rectangle; QCustomPlot's own grid strokes its lines pixel by
// pixel, which cost the plot more than a tenth of its drawing.

#include <qcustomplot.h>

namespace plot {

class GridLines : public QCPLayerable {
public:
    // Drawn on the plot's "grid" layer, below the lines, instead of the axes' own grids and
    // tick marks.
    GridLines(QCPAxisRect* area, const QColor& colour);

protected:
    QRect clipRect() const override;
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    QCPAxisRect* area_;
    QColor colour_;
};

} // namespace plot
