// The telemetry plot while the poll runs: ten minutes of figures in all eight series (600
// points each), the window open and drawn after every tick, against the same window painted
// with nothing new and the poll with the window closed.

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
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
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

    // The GUI thread's processor share with the poll running once a second, the plot closed
    // and open in turn (5 s each, twice), so that the machine's load falls on both alike.
    timer.start();
    double cpuPercent[2] = {};
    for (int round = 0; round < 4; ++round) {
        const bool open = round % 2 == 1;
        if (open)
            windows.ShowTelemetryPlot();
        else
            windows.TelemetryPlot->hide();
        const long long cpu0 = ThreadCpuNs();
        const long long wall0 = MonotonicNs();
        RunEvents(5000);
        cpuPercent[open] += 50.0 * static_cast<double>(ThreadCpuNs() - cpu0) /
                            static_cast<double>(MonotonicNs() - wall0);
    }
    windows.TelemetryPlot->hide();
    Print("plot_off_poll_cpu_pct", cpuPercent[0]);
    Print("plot_poll_cpu_pct", cpuPercent[1]);
    Print("plot_poll_cpu_delta_pct", cpuPercent[1] - cpuPercent[0]);
}

} // namespace orv::bench
