#pragma once
// The live telemetry plot: four charts on a shared ten-minute time axis (signal levels in dBm,
// stream qualities in %, supply voltages in V, temperatures in °C), the base station's and the
// subscriber's series in each, and the lost ticks marked in the log pane's error colour along
// the bottom of every chart. It draws what the history holds, when it is shown and after each
// tick while it is shown.

#include "plot/TelemetryHistory.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

#include <array>

class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace plot {

class TelemetryPlot : public QWidget {
    Q_OBJECT
public:
    explicit TelemetryPlot(const TelemetryHistory& history, QWidget* parent = nullptr);

    // Draws the history again; nothing while the window is hidden.
    void Refresh();

    // What a series shows: (time in ms since the epoch, value).
    QList<QPointF> Shown(Series series) const;
    // The lost ticks' marks of chart 0..3 (one chart each for levels, qualities, voltages and
    // temperatures).
    QList<QPointF> LostShown(int chart) const;
    QColor LostColour(int chart) const;
    // The value range of chart 0..3 and the time range every chart shows (ms since the epoch).
    std::pair<double, double> ValueRange(int chart) const;
    std::pair<qint64, qint64> TimeRange() const;

    static constexpr int kCharts = 4;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Chart {
        QChart* chart = nullptr;
        QChartView* view = nullptr;
        QDateTimeAxis* time = nullptr;
        QValueAxis* values = nullptr;
        std::array<QLineSeries*, 2> lines{};
        QScatterSeries* lost = nullptr;
        // Fixed value range, or none to follow the figures.
        std::optional<std::pair<double, double>> fixed;
    };
    void Draw(Chart& chart, int index);

    const TelemetryHistory& history_;
    std::array<Chart, kCharts> charts_;
};

} // namespace plot
