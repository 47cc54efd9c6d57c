// The history of the poll's figures: which series a figure lands in, where a series breaks into
// segments, and what the bounds of ten minutes and 600 points leave.

#include "plot/TelemetryHistory.h"

#include <gtest/gtest.h>

namespace plot {

void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.timeMs << " ms, " << p.value << ")";
}

} // namespace plot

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

// Ticks one a second unless a step says otherwise: what each reads of one series, and the
// segments that series is drawn in.
enum class Read { Figure, Nothing, Lost, LostWithFigure };

struct GapTick {
    Read read;
    qint64 afterMs = kSecond; // since the tick before
};

struct GapCase {
    const char* name;
    std::vector<GapTick> ticks;
    // Each segment as the indices of the ticks whose figures it joins.
    std::vector<std::vector<int>> segments;
    std::size_t lost = 0;
};

void PrintTo(const GapCase& c, std::ostream* os) {
    *os << c.name;
}

class HistoryGaps : public ::testing::TestWithParam<GapCase> {};

TEST_P(HistoryGaps, ASeriesBreaksWhereATickReadNothing) {
    const GapCase& c = GetParam();
    TelemetryHistory history;
    qint64 t = kStart;
    std::vector<qint64> times;
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
        t += c.ticks[i].afterMs;
        times.push_back(t);
        TickFigures tick;
        tick.timeMs = t;
        tick.lost = c.ticks[i].read == Read::Lost || c.ticks[i].read == Read::LostWithFigure;
        // The subscriber's level stands for any figure; the base's voltage is read every tick,
        // so it never breaks.
        if (c.ticks[i].read == Read::Figure || c.ticks[i].read == Read::LostWithFigure)
            tick.subscriberLevelDbm = -60.0 - static_cast<double>(i);
        tick.baseVolts = 12;
        history.Add(tick);
    }
    std::vector<std::vector<Point>> expected;
    for (const std::vector<int>& segment : c.segments) {
        expected.emplace_back();
        for (int i : segment)
            expected.back().push_back({times[static_cast<std::size_t>(i)], -60.0 - i});
    }
    EXPECT_EQ(history.Segments(Series::SubscriberLevel), expected);
    EXPECT_EQ(history.LostTicks().size(), c.lost);

    // The base's voltage, read every tick, breaks only where the poll paused.
    std::size_t pauses = 0;
    for (std::size_t i = 1; i < c.ticks.size(); ++i)
        pauses += c.ticks[i].afterMs > TelemetryHistory::kMaxStepMs ? 1 : 0;
    EXPECT_EQ(history.Segments(Series::BaseVoltage).size(), c.ticks.empty() ? 0 : pauses + 1);
}

using enum Read;

const GapCase kGapCases[] = {
    {"NoTicksNoSegments", {}, {}},
    {"EveryTickReadIsOneLine", {{Figure}, {Figure}, {Figure}}, {{0, 1, 2}}},
    {"ATickWithoutTheFigureBreaksTheLine",
     {{Figure}, {Figure}, {Nothing}, {Figure}, {Figure}},
     {{0, 1}, {3, 4}}},
    // The link off for 30 s between two periods with the link on.
    {"ALongStretchWithoutTheFigureIsOneGap",
     [] {
         std::vector<GapTick> ticks{{Figure}, {Figure}};
         ticks.insert(ticks.end(), 30, {Nothing});
         ticks.insert(ticks.end(), {{Figure}, {Figure}});
         return ticks;
     }(),
     {{0, 1}, {32, 33}}},
    {"ALoneFigureIsASegmentOfItsOwn", {{Figure}, {Nothing}, {Figure}, {Nothing}}, {{0}, {2}}},
    {"ALostTickBreaksTheLineAndIsMarked", {{Figure}, {Lost}, {Lost}, {Figure}}, {{0}, {3}}, 2},
    {"ALostTickThatReadTheFigureKeepsItJoined",
     {{Figure}, {LostWithFigure}, {Figure}},
     {{0, 1, 2}},
     1},
    {"NothingReadAtFirst", {{Nothing}, {Nothing}, {Figure}, {Figure}}, {{2, 3}}},
    // The base was not polled (disconnected, its port held by the terminal): no ticks at all.
    {"APauseOfThePollBreaksTheLine",
     {{Figure}, {Figure}, {Figure, 60 * kSecond}, {Figure}},
     {{0, 1}, {2, 3}}},
    {"ASlowTickIsStillJoined",
     {{Figure}, {Figure, TelemetryHistory::kMaxStepMs}, {Figure}},
     {{0, 1, 2}}},
};

INSTANTIATE_TEST_SUITE_P(Ticks, HistoryGaps, ::testing::ValuesIn(kGapCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The oldest points go with the segments they began; what is left starts a segment.
TEST(TelemetryHistory, SegmentsFollowTheOldestPointsOut) {
    TelemetryHistory history;
    qint64 t = kStart;
    // Ten segments of 100 figures, each after a tick that read none: 1100 ticks in all.
    for (int segment = 0; segment < 10; ++segment) {
        for (int i = 0; i < 100; ++i)
            history.Add(AllFigures(t += kSecond, i));
        TickFigures nothing;
        nothing.timeMs = t += kSecond;
        history.Add(nothing);
    }
    // Ten minutes back from the last tick (1010 s) reach into the fifth segment (405..504 s).
    std::vector<std::vector<Point>> segments = history.Segments(Series::BaseLevel);
    ASSERT_EQ(history.Points(Series::BaseLevel).size(), 595u);
    ASSERT_EQ(segments.size(), 6u);
    EXPECT_EQ(segments.front().size(), 95u);
    EXPECT_EQ(segments.front().front(), (Point{kStart + 410 * kSecond, 5}));
    for (std::size_t i = 1; i < segments.size(); ++i)
        EXPECT_EQ(segments[i].size(), 100u) << i;
    EXPECT_EQ(history.SegmentStarts(Series::BaseLevel),
              (std::vector<std::size_t>{0, 95, 195, 295, 395, 495}));

    // Until the oldest point kept is the one that started the sixth segment (506 s).
    while (t < kStart + 1106 * kSecond) {
        TickFigures nothing;
        nothing.timeMs = t += kSecond;
        history.Add(nothing);
    }
    segments = history.Segments(Series::BaseLevel);
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(segments.front().front(), (Point{kStart + 506 * kSecond, 0}));
    EXPECT_EQ(history.SegmentStarts(Series::BaseLevel),
              (std::vector<std::size_t>{0, 100, 200, 300, 400}));

    history.Clear();
    EXPECT_TRUE(history.Segments(Series::BaseLevel).empty());
    history.Add(AllFigures(t += kSecond, 1));
    EXPECT_EQ(history.Segments(Series::BaseLevel).size(), 1u);
}

TEST(TelemetryHistory, AClockSetBackStartsAgain) {
    TelemetryHistory history;
    history.Add(AllFigures(kStart, 1));
    history.Add(AllFigures(kStart + kSecond, 2));
    history.Add(AllFigures(kStart - 3600 * kSecond, 3));
    EXPECT_EQ(history.Points(Series::BaseLevel), (std::deque<Point>{{kStart - 3600 * kSecond, 3}}));
    EXPECT_EQ(history.LatestMs(), kStart - 3600 * kSecond);
}

} // namespace
