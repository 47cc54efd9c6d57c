// The plot window draws what the history holds: each series' points, broken where a tick read
// nothing, the lost ticks along the bottom of every chart in the log pane's error colour, ten
// minutes up to the newest tick, in four plot areas with the same left and right edges.

#include "plot/TelemetryPlot.h"

#include "ui/LogPane.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace {

using plot::Series;

constexpr qint64 kStart = 1'700'000'000'000;

class TelemetryPlotWindow : public ::testing::Test {
protected:
    void Tick(qint64 second, double level, double volts, bool lost = false) {
        plot::TickFigures t;
        t.timeMs = kStart + second * 1000;
        t.lost = lost;
        if (!lost) {
            t.baseLevelDbm = level;
            t.subscriberLevelDbm = level - 10;
            t.receivedPercent = 90;
        }
        t.baseVolts = volts;
        t.baseCelsius = 35;
        history.Add(t);
    }
    static QList<QPointF> Points(std::initializer_list<std::pair<qint64, double>> points) {
        QList<QPointF> list;
        for (const auto& [second, value] : points)
            list << QPointF(static_cast<double>(kStart + second * 1000), value);
        return list;
    }

    plot::TelemetryHistory history;
    plot::TelemetryPlot window{history};
};

TEST_F(TelemetryPlotWindow, ShowsTheHistoryWhenOpenedAndEachTickWhileOpen) {
    Tick(1, -70, 12.3);
    Tick(2, -72, 12.4);
    window.Refresh();
    EXPECT_TRUE(window.Shown(Series::BaseLevel).isEmpty()) << "a hidden window draws nothing";

    window.show();
    EXPECT_EQ(window.Shown(Series::BaseLevel), Points({{1, -70}, {2, -72}}));
    EXPECT_EQ(window.Shown(Series::SubscriberLevel), Points({{1, -80}, {2, -82}}));
    EXPECT_EQ(window.Shown(Series::ReceivedQuality), Points({{1, 90}, {2, 90}}));
    EXPECT_TRUE(window.Shown(Series::TransmittedQuality).isEmpty());
    EXPECT_EQ(window.Shown(Series::BaseVoltage), Points({{1, 12.3}, {2, 12.4}}));
    EXPECT_EQ(window.TimeRange(), std::pair(kStart + 2000 - 600'000, kStart + 2000));

    Tick(3, -75, 12.5, true);
    Tick(4, -60, 11.8);
    Tick(5, -61, 11.9);
    window.Refresh();
    EXPECT_EQ(window.Shown(Series::BaseLevel), Points({{1, -70}, {2, -72}, {4, -60}, {5, -61}}));
    EXPECT_EQ(window.ShownSegments(Series::BaseLevel),
              (QList<QList<QPointF>>{Points({{1, -70}, {2, -72}}), Points({{4, -60}, {5, -61}})}))
        << "the lost tick read no level: the line breaks there";
    EXPECT_EQ(window.ShownSegments(Series::BaseVoltage).size(), 1)
        << "the lost tick read the voltage";
    EXPECT_EQ(window.Shown(Series::BaseVoltage).size(), 5);
    EXPECT_EQ(window.TimeRange().second, kStart + 5000);
}

TEST_F(TelemetryPlotWindow, ValueAxesAndLostTicks) {
    Tick(1, -70, 12.3);
    Tick(2, 0, 11.6, true);
    Tick(3, -40, 12.0);
    window.show();
    // Levels and qualities on fixed scales; voltages and temperatures around their figures.
    EXPECT_EQ(window.ValueRange(0), std::pair(-130.0, -20.0));
    EXPECT_EQ(window.ValueRange(1), std::pair(0.0, 100.0));
    EXPECT_EQ(window.ValueRange(2), std::pair(10.0, 14.0));
    EXPECT_EQ(window.ValueRange(3), std::pair(34.0, 36.0));
    for (int chart = 0; chart < plot::TelemetryPlot::kCharts; ++chart) {
        SCOPED_TRACE(chart);
        EXPECT_EQ(window.LostShown(chart), Points({{2, window.ValueRange(chart).first}}))
            << "at the tick's time, on the chart's bottom line";
        EXPECT_EQ(window.LostColour(chart), ui::LogColourValue(orv::LogColour::Red));
    }
}

TEST_F(TelemetryPlotWindow, WithoutTicksTheAxesEndNow) {
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    window.show();
    const auto [from, to] = window.TimeRange();
    EXPECT_GE(to, before);
    EXPECT_EQ(to - from, 600'000);
}

TEST_F(TelemetryPlotWindow, ThePlotAreasShareTheirLeftAndRightEdges) {
    // Tick labels of different widths on the left ("-120", "100", "12", "36") and legends of
    // different names on the right.
    Tick(1, -70, 12.3);
    window.show();
    QCoreApplication::processEvents(); // the drawing, queued after the tick
    const QRect first = window.PlotArea(0);
    EXPECT_GT(first.width(), window.width() / 2);
    for (int chart = 1; chart < plot::TelemetryPlot::kCharts; ++chart) {
        SCOPED_TRACE(chart);
        EXPECT_EQ(window.PlotArea(chart).left(), first.left());
        EXPECT_EQ(window.PlotArea(chart).right(), first.right());
        EXPECT_GT(window.PlotArea(chart).top(), window.PlotArea(chart - 1).bottom())
            << "one below the other";
    }
}

} // namespace

namespace {

// The window's picture, its lines written into the plot's own image, against the same plot drawn
// by QPainter alone onto a pixmap: within the plot areas only pixels of the lines may differ, and
// few of them.
TEST_F(TelemetryPlotWindow, TheLinesAreTheOnesQPainterDraws) {
    for (qint64 second = 1; second <= 600; ++second)
        Tick(second, -70 - (second % 29), 12 + (second % 17) / 10.0, second % 97 == 0);
    window.show();
    QCoreApplication::processEvents();
    auto* charts = window.findChild<QCustomPlot*>(QStringLiteral("Charts"));
    ASSERT_NE(charts, nullptr);
    const QImage shown = charts->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage painted = charts->toPixmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), painted.size());

    int lines = 0;
    int differing = 0;
    const QColor lineColours[] = {QColor(32, 159, 223), QColor(153, 202, 83)};
    const auto isLine = [&](const QColor& c) { return c == lineColours[0] || c == lineColours[1]; };
    for (int chart = 0; chart < plot::TelemetryPlot::kCharts; ++chart) {
        // The lines are clipped to the plot area a pixel up, as QCustomPlot clips its layers.
        const QRect area = window.PlotArea(chart).translated(-charts->pos()).translated(0, -1);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor a = shown.pixelColor(x, y);
                const QColor b = painted.pixelColor(x, y);
                lines += isLine(a);
                if (a == b)
                    continue;
                ++differing;
                EXPECT_TRUE(isLine(a) || isLine(b)) << "at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(lines, 4000) << "eight lines across the charts";
    EXPECT_LT(differing, lines / 20) << differing << " of " << lines;
}

} // namespace
