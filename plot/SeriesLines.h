#pragma once
// A chart's two lines (the base station's series and the subscriber's), drawn on the plot's
// "main" layer within its plot area with a one-pixel pen. Into the plot's own image (ChartCanvas)
// the pixels are written straight (PixelLines); onto anything else (a screen of another pixel
// ratio, a printer) QPainter draws them as QCustomPlot's graphs would.

#include <qcustomplot.h>

#include <QColor>
#include <QPointF>
#include <QVector>

#include <array>

namespace plot {

class SeriesLines : public QCPLayerable {
public:
    static constexpr int kLines = 2;
    SeriesLines(QCPAxisRect* area, const std::array<QColor, kLines>& colours);

    // Line 0 or 1: its points as (key, value) of the area's bottom and left axes, a NaN value
    // between two runs of joined points.
    void Set(int line, QVector<QPointF> points);
    const QVector<QPointF>& Points(int line) const { return lines_.at(line).points; }

protected:
    QRect clipRect() const override;
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    struct Line {
        QColor colour;
        QVector<QPointF> points;
    };
    // Maps a line's points into pixels of the plot, as the axes place them.
    void Map(const Line& line);
    QImage* PixelTarget(QCPPainter* painter) const;

    QCPAxisRect* area_;
    std::array<Line, kLines> lines_;
    QVector<QPointF> pixels_; // the points of the line being drawn, in pixels
};

} // namespace plot
