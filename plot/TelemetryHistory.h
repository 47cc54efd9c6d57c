#pragma once
// The last ten minutes of the poll's figures: eight series of at most 600 points each (one a
// second), and the times of the ticks that were lost. A series is drawn as runs of joined points
// (segments): a tick that did not read the figure, or a stretch without ticks (the base was not
// polled), ends one, and the next figure read starts another. No widgets: the plot window draws
// it.

#include "plot/TickFigures.h"

#include <QString>

#include <array>
#include <cstddef>
#include <deque>
#include <vector>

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
    // Ticks further apart than this are not joined: the poll runs once a second, and a slow
    // tick (replies that time out) still ends well within it.
    static constexpr qint64 kMaxStepMs = 5000;

    // Adds the tick's figures. Points older than ten minutes before this tick go, and each
    // series and the lost ticks keep at most kMaxPoints. A tick older than the newest one
    // (the clock was set back) starts the history again.
    void Add(const TickFigures& tick);
    void Clear();

    // The figures read, oldest first, whatever segment they belong to.
    const std::deque<Point>& Points(Series series) const { return Of(series).points; }
    // Where in Points(series) each segment starts, ascending: 0 first, none when it is empty.
    std::vector<std::size_t> SegmentStarts(Series series) const;
    // The series cut into its segments.
    std::vector<std::vector<Point>> Segments(Series series) const;
    const std::deque<qint64>& LostTicks() const { return lost_; }
    // The newest tick's time; 0 before the first.
    qint64 LatestMs() const { return latestMs_; }

private:
    struct History {
        std::deque<Point> points;
        // How many points were ever added: the newest point's number is added - 1.
        qint64 added = 0;
        // The numbers of the points that start a segment after a gap, ascending.
        std::deque<qint64> segmentStarts;
        // The last tick did not read this figure (or there was none yet): the next one read
        // starts a segment.
        bool broken = true;
    };
    const History& Of(Series series) const { return series_[static_cast<int>(series)]; }
    void Append(Series series, const std::optional<double>& value, qint64 timeMs);

    std::array<History, kSeriesCount> series_;
    std::deque<qint64> lost_;
    qint64 latestMs_ = 0;
};

} // namespace plot
