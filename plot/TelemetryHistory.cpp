/*
 * Spreads each tick over one series per figure, then trims from the front what has left the time
 * span or exceeds the point limit. Points carry running numbers that trimming never shifts, so a
 * segment start is stored as such a number and becomes an index only when asked for. A gap merely
 * sets a flag, which the next figure read turns into a segment start.
 */
#include "plot/TelemetryHistory.h"

namespace plot {

void TelemetryHistory::Add(const TickFigures& tick) {
    if (tick.timeMs < latestMs_)
        Clear();
    const qint64 t = tick.timeMs;
    // Steps of exactly kMaxStepMs still join: after a tick at 10,000 ms, one at 15,000 continues
    // the line and one at 15,001 breaks it.
    if (latestMs_ > 0 && t - latestMs_ > kMaxStepMs) {
        for (History& history : series_)
            history.broken = true;
    }
    latestMs_ = t;
    Append(Series::BaseLevel, tick.baseLevelDbm, t);
    Append(Series::SubscriberLevel, tick.subscriberLevelDbm, t);
    Append(Series::ReceivedQuality, tick.receivedPercent, t);
    Append(Series::TransmittedQuality, tick.transmittedPercent, t);
    Append(Series::BaseVoltage, tick.baseVolts, t);
    Append(Series::SubscriberVoltage, tick.subscriberVolts, t);
    Append(Series::BaseTemperature, tick.baseCelsius, t);
    Append(Series::SubscriberTemperature, tick.subscriberCelsius, t);
    if (tick.lost)
        lost_.push_back(t);
    const qint64 oldest = t - kSpanMs;
    while (!lost_.empty() && (lost_.front() < oldest || std::ssize(lost_) > kMaxPoints))
        lost_.pop_front();
    for (History& history : series_) {
        std::deque<Point>& points = history.points;
        while (!points.empty() &&
               (points.front().timeMs < oldest || std::ssize(points) > kMaxPoints))
            points.pop_front();
        // The oldest point kept starts a segment anyway.
        const qint64 oldestKept = history.added - std::ssize(points);
        std::deque<qint64>& starts = history.segmentStarts;
        // With 700 points added and 600 kept, the oldest kept is number 100: starts 40 and 100 go,
        // 250 stays. An emptied series loses all its starts.
        while (!starts.empty() && starts.front() <= oldestKept)
            starts.pop_front();
    }
}

void TelemetryHistory::Append(Series series, const std::optional<double>& value, qint64 timeMs) {
    History& history = series_[static_cast<int>(series)];
    if (!value) {
        history.broken = true;
        return;
    }
    // The first point of an empty series needs no entry, since SegmentStarts supplies index 0
    // itself.
    if (history.broken && !history.points.empty())
        history.segmentStarts.push_back(history.added);
    history.broken = false;
    history.points.push_back({timeMs, *value});
    ++history.added;
}

std::vector<std::size_t> TelemetryHistory::SegmentStarts(Series series) const {
    const History& history = Of(series);
    std::vector<std::size_t> starts;
    if (history.points.empty())
        return starts;
    const qint64 first = history.added - std::ssize(history.points);
    starts.reserve(history.segmentStarts.size() + 1);
    starts.push_back(0);
    // Add has dropped the starts up to the oldest point, so each index is above 0: number 250 with
    // first 100 gives 150.
    for (qint64 number : history.segmentStarts)
        starts.push_back(static_cast<std::size_t>(number - first));
    return starts;
}

std::vector<std::vector<Point>> TelemetryHistory::Segments(Series series) const {
    const std::deque<Point>& points = Points(series);
    const std::vector<std::size_t> starts = SegmentStarts(series);
    std::vector<std::vector<Point>> segments;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : points.size();
        segments.emplace_back(points.begin() + static_cast<std::ptrdiff_t>(starts[i]),
                              points.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return segments;
}

void TelemetryHistory::Clear() {
    for (History& history : series_)
        history = History{};
    lost_.clear();
    latestMs_ = 0;
}

} // namespace plot
