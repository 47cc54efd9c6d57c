#pragma once
// The live telemetry plot: four charts on a shared ten-minute time axis (signal levels in dBm,
// stream qualities in %, supply voltages in V, temperatures in °C), the base station's and the
// subscriber's series in each, and the lost ticks marked in the log pane's error colour along
// the bottom of every chart. A series is broken where a tick did not read its figure. It draws
// what the history holds, when it is shown and after each tick while it is shown. The four plot
// areas start and end at the same x, so a moment lies on one vertical line through all of them.

#include "plot/TelemetryHistory.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <array>
#include <optional>
#include <utility>

class QCPAxisRect;
class QCPGraph;
class QCustomPlot;

namespace plot {

class SeriesLines;

class TelemetryPlot : public QWidget {
    Q_OBJECT
public:
    explicit TelemetryPlot(const TelemetryHistory& history, QWidget* parent = nullptr);

    // Draws the history again; nothing while the window is hidden.
    void Refresh();

    // What a series shows: (time in ms since the epoch, value), its segments one after the
    // other.
    QList<QPointF> Shown(Series series) const;
    // The same cut where the line is broken.
    QList<QList<QPointF>> ShownSegments(Series series) const;
    // The lost ticks' marks of chart 0..3 (one chart each for levels, qualities, voltages and
    // temperatures).
    QList<QPointF> LostShown(int chart) const;
    QColor LostColour(int chart) const;
    // The value range of chart 0..3 and the time range every chart shows (ms since the epoch).
    std::pair<double, double> ValueRange(int chart) const;
    std::pair<qint64, qint64> TimeRange() const;
    // Where chart 0..3 draws its figures, in the window's coordinates.
    QRect PlotArea(int chart) const;

    static constexpr int kCharts = 4;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Chart {
        QCPAxisRect* area = nullptr;
        SeriesLines* lines = nullptr; // the base station's and the subscriber's
        QCPGraph* lost = nullptr;
        // Fixed value range, or none to follow the figures.
        std::optional<std::pair<double, double>> fixed;
    };
    void Draw(Chart& chart, int index);
    // A series' points as its chart holds them.
    const QVector<QPointF>& LineOf(Series series) const;

    const TelemetryHistory& history_;
    QCustomPlot* plot_ = nullptr;
    std::array<Chart, kCharts> charts_;
};

} // namespace plot
