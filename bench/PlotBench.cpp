// The telemetry plot while the poll runs: ten minutes of figures in all eight series (600
// points each), the window open and drawn after every tick, against the same window painted
// with nothing new and the poll with the window closed; and what opening the window costs.

#include "Figures.h"

#include "app/Windows.h"

#include "link/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <vector>

namespace orv::bench {

namespace {

void RunEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

plot::TickFigures Figures(qint64 timeMs, int i) {
    plot::TickFigures t;
    t.timeMs = timeMs;
    const double wave = (i % 37) / 37.0;
    t.baseLevelDbm = -70 - 20 * wave;
    t.subscriberLevelDbm = -80 - 15 * wave;
    t.receivedPercent = 100 - 30 * wave;
    t.transmittedPercent = 90 - 40 * wave;
    t.baseVolts = 12 + wave;
    t.subscriberVolts = 11.5 + wave;
    t.baseCelsius = 40 + 5 * wave;
    t.subscriberCelsius = 30 + 5 * wave;
    t.lost = i % 97 == 0;
    return t;
}

} // namespace

void PlotFigures(app::Windows& windows) {
    QTimer& timer = *windows.Form1->TimerReadStatus;
    // Ten minutes of ticks before now, then the window opened.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const int points = plot::TelemetryHistory::kMaxPoints;
    for (int i = 0; i < points; ++i)
        windows.telemetry.Add(Figures(now - (points - i) * 1000LL, i));
    windows.ShowTelemetryPlot();
    QCoreApplication::processEvents();

    // One tick's drawing: the figures added, the series replaced, the charts painted; next to
    // its floor, the window painted again with nothing new to draw. The poll waits meanwhile.
    timer.stop();
    std::vector<double> draws;
    std::vector<double> floors;
    for (int i = 0; i < 40; ++i) {
        const bool draw = i % 2 == 0;
        const long long t = MonotonicNs();
        if (draw) {
            windows.telemetry.Add(Figures(QDateTime::currentMSecsSinceEpoch(), points + i));
            windows.TelemetryPlot->Refresh();
        }
        windows.TelemetryPlot->repaint();
        QCoreApplication::processEvents();
        (draw ? draws : floors).push_back(static_cast<double>(MonotonicNs() - t) / 1e6);
    }
    Print("plot_points",
          static_cast<double>(windows.telemetry.Points(plot::Series::BaseLevel).size() *
                              plot::kSeriesCount));
    Print("plot_draw_ms", Median(draws));
    Print("plot_draw_floor_ms", Median(floors));

    // What opening the window costs the window's thread: shown, laid out, drawn and painted,
    // with whatever else it asks for in the next 100 ms (median of 5), next to its floor, the
    // same 100 ms with the window left closed. The poll waits meanwhile.
    std::vector<double> openings;
    std::vector<double> openFloors;
    for (int i = 0; i < 5; ++i) {
        windows.TelemetryPlot->hide();
        RunEvents(100);
        for (const bool open : {false, true}) {
            const long long cpu0 = ThreadCpuNs();
            if (open)
                windows.ShowTelemetryPlot();
            RunEvents(100);
            (open ? openings : openFloors)
                .push_back(static_cast<double>(ThreadCpuNs() - cpu0) / 1e6);
        }
    }
    Print("plot_open_ms", Median(openings));
    Print("plot_open_floor_ms", Median(openFloors));

    // The window's thread's processor share with the poll running once a second, the plot
    // closed and open in turn (10 s each, twice), so that the machine's load falls on both
    // alike. Each round starts 2 s after the window was opened or closed: the share of an open
    // plot as it stays open, its opening counted above. A round and its wait are whole seconds,
    // so every round meets the poll's ticks at the same point.
    timer.start();
    double cpuPercent[2] = {};
    for (int round = 0; round < 4; ++round) {
        const bool open = round % 2 == 1;
        if (open)
            windows.ShowTelemetryPlot();
        else
            windows.TelemetryPlot->hide();
        RunEvents(2000);
        const long long cpu0 = ThreadCpuNs();
        const long long wall0 = MonotonicNs();
        RunEvents(10000);
        cpuPercent[open] += 50.0 * static_cast<double>(ThreadCpuNs() - cpu0) /
                            static_cast<double>(MonotonicNs() - wall0);
    }
    windows.TelemetryPlot->hide();
    Print("plot_off_poll_cpu_pct", cpuPercent[0]);
    Print("plot_poll_cpu_pct", cpuPercent[1]);
    Print("plot_poll_cpu_delta_pct", cpuPercent[1] - cpuPercent[0]);
}

} // namespace orv::bench
