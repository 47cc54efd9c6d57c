// The history of the poll's figures: which series a figure lands in, and what the bounds of
// ten minutes and 600 points leave.

#include "plot/TelemetryHistory.h"

#include <gtest/gtest.h>

namespace {

using plot::Point;
using plot::Series;
using plot::TelemetryHistory;
using plot::TickFigures;

constexpr qint64 kStart = 1'700'000'000'000; // ms since the epoch
constexpr qint64 kSecond = 1000;

TickFigures AllFigures(qint64 timeMs, double value) {
    TickFigures t;
    t.timeMs = timeMs;
    t.baseLevelDbm = t.subscriberLevelDbm = t.receivedPercent = t.transmittedPercent = value;
    t.baseVolts = t.subscriberVolts = t.baseCelsius = t.subscriberCelsius = value;
    return t;
}

TEST(TelemetryHistory, EachFigureLandsInItsOwnSeriesAndMissingOnesLeaveGaps) {
    TelemetryHistory history;
    TickFigures t;
    t.timeMs = kStart;
    t.baseLevelDbm = -71;
    t.subscriberLevelDbm = -88;
    t.receivedPercent = 97;
    t.transmittedPercent = 64;
    t.baseVolts = 12.3;
    t.subscriberVolts = 11.9;
    t.baseCelsius = 41;
    t.subscriberCelsius = -5;
    history.Add(t);
    const std::pair<Series, double> expected[] = {
        {Series::BaseLevel, -71},      {Series::SubscriberLevel, -88},
        {Series::ReceivedQuality, 97}, {Series::TransmittedQuality, 64},
        {Series::BaseVoltage, 12.3},   {Series::SubscriberVoltage, 11.9},
        {Series::BaseTemperature, 41}, {Series::SubscriberTemperature, -5},
    };
    for (const auto& [series, value] : expected) {
        SCOPED_TRACE(static_cast<int>(series));
        EXPECT_EQ(history.Points(series), (std::deque<Point>{{kStart, value}}));
    }

    // A tick with only the base's figures (the link is off): the other series get no point.
    TickFigures off;
    off.timeMs = kStart + kSecond;
    off.baseVolts = 12.1;
    off.baseCelsius = 40;
    history.Add(off);
    EXPECT_EQ(history.Points(Series::BaseVoltage).size(), 2u);
    EXPECT_EQ(history.Points(Series::BaseTemperature).back(), (Point{kStart + kSecond, 40}));
    EXPECT_EQ(history.Points(Series::BaseLevel).size(), 1u);
    EXPECT_EQ(history.Points(Series::SubscriberVoltage).size(), 1u);
    EXPECT_TRUE(history.LostTicks().empty());
    EXPECT_EQ(history.LatestMs(), kStart + kSecond);
}

// Ticks added at the given steps after the start (lost ones negative), and what is kept.
struct BoundCase {
    const char* name;
    std::vector<int> steps;
    std::size_t points; // in every series
    int oldestStep;     // of the points kept
    std::size_t lost;
    qint64 stepMs = kSecond;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<int> Range(int from, int to, bool lost = false) {
    std::vector<int> s;
    for (int i = from; i <= to; ++i)
        s.push_back(lost ? -i : i);
    return s;
}

std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class HistoryBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(HistoryBounds, KeepsTenMinutesAndAtMost600Points) {
    const BoundCase& c = GetParam();
    TelemetryHistory history;
    for (int s : c.steps) {
        TickFigures t = AllFigures(kStart + std::abs(s) * c.stepMs, s);
        t.lost = s < 0;
        history.Add(t);
    }
    for (int i = 0; i < plot::kSeriesCount; ++i) {
        const std::deque<Point>& points = history.Points(static_cast<Series>(i));
        ASSERT_EQ(points.size(), c.points) << "series " << i;
        EXPECT_EQ(points.front().timeMs, kStart + c.oldestStep * c.stepMs);
    }
    EXPECT_EQ(history.LostTicks().size(), c.lost);
}

const BoundCase kBoundCases[] = {
    {"TenMinutesOfTicksAreAllKept", Range(1, 600), 600, 1, 0},
    {"TheOldestBeyond600Go", Range(1, 700), 600, 101, 0},
    // Ticks closer than a second apart: 600 points, though they span less than ten minutes.
    {"DenseTicksAreBoundedByCount", Range(1, 800), 600, 201, 0, 500},
    {"PointsOlderThanTenMinutesGo", {1, 2, 300, 601, 602}, 4, 2, 0},
    {"AfterALongPauseOnlyTheNewTick", {1, 2, 3, 5000}, 1, 5000, 0},
    {"LostTicksAreKeptAndBoundedLikewise", Joined(Range(1, 650, true), {651}), 600, 52, 600},
    {"LostTicksOlderThanTenMinutesGo", {-1, -2, 3, 602}, 3, 2, 1},
};

INSTANTIATE_TEST_SUITE_P(Ticks, HistoryBounds, ::testing::ValuesIn(kBoundCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TelemetryHistory, AClockSetBackStartsAgain) {
    TelemetryHistory history;
    history.Add(AllFigures(kStart, 1));
    history.Add(AllFigures(kStart + kSecond, 2));
    history.Add(AllFigures(kStart - 3600 * kSecond, 3));
    EXPECT_EQ(history.Points(Series::BaseLevel), (std::deque<Point>{{kStart - 3600 * kSecond, 3}}));
    EXPECT_EQ(history.LatestMs(), kStart - 3600 * kSecond);
}

} // namespace
