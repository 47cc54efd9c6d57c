#include "plot/TelemetryHistory.h"

namespace plot {

void TelemetryHistory::Add(const TickFigures& tick) {
    if (tick.timeMs < latestMs_)
        Clear();
    latestMs_ = tick.timeMs;
    const qint64 t = tick.timeMs;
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
    for (std::deque<Point>& points : series_) {
        while (!points.empty() &&
               (points.front().timeMs < oldest || std::ssize(points) > kMaxPoints))
            points.pop_front();
    }
}

void TelemetryHistory::Append(Series series, const std::optional<double>& value, qint64 timeMs) {
    if (value)
        series_[static_cast<int>(series)].push_back({timeMs, *value});
}

void TelemetryHistory::Clear() {
    for (std::deque<Point>& points : series_)
        points.clear();
    lost_.clear();
    latestMs_ = 0;
}

} // namespace plot
