#pragma once
// The last ten minutes of the poll's figures: eight series of at most 600 points each (one a
// second), and the times of the ticks that were lost. No widgets: the plot window draws it.

#include "plot/TickFigures.h"

#include <QString>

#include <array>
#include <deque>

namespace plot {

enum class Series {
    BaseLevel,
    SubscriberLevel,
    ReceivedQuality,
    TransmittedQuality,
    BaseVoltage,
    SubscriberVoltage,
    BaseTemperature,
    SubscriberTemperature,
};
constexpr int kSeriesCount = 8;

struct Point {
    qint64 timeMs = 0;
    double value = 0;
    bool operator==(const Point&) const = default;
};

class TelemetryHistory {
public:
    static constexpr int kMaxPoints = 600;
    static constexpr qint64 kSpanMs = 10 * 60 * 1000;

    // Adds the tick's figures. Points older than ten minutes before this tick go, and each
    // series and the lost ticks keep at most kMaxPoints. A tick older than the newest one
    // (the clock was set back) starts the history again.
    void Add(const TickFigures& tick);
    void Clear();

    const std::deque<Point>& Points(Series series) const {
        return series_[static_cast<int>(series)];
    }
    const std::deque<qint64>& LostTicks() const { return lost_; }
    // The newest tick's time; 0 before the first.
    qint64 LatestMs() const { return latestMs_; }

private:
    void Append(Series series, const std::optional<double>& value, qint64 timeMs);

    std::array<std::deque<Point>, kSeriesCount> series_;
    std::deque<qint64> lost_;
    qint64 latestMs_ = 0;
};

} // namespace plot
