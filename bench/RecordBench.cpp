// The session record's cost to the poll: tick duration and the GUI thread's processor share with
// the record off and on, measured in turn in the same state (base, subscriber and demodulator
// connected, the link on). The record writes into the bench's own folder.

#include "Figures.h"

#include "link/LinkWorker.h"

#include "app/Windows.h"

#include "link/Clock.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace orv::bench {

namespace {

double TickMs(app::Windows& windows) {
    const long long t = MonotonicNs();
    windows.statusPoll->Tick();
    WaitForJobs();
    return static_cast<double>(MonotonicNs() - t) / 1e6;
}

// The console's threads' share while the poll runs once a second for ms.
double PollCpuPercent(int ms) {
    const long long cpu0 = ConsoleCpuNs();
    const long long wall0 = MonotonicNs();
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    return 100.0 * static_cast<double>(ConsoleCpuNs() - cpu0) /
           static_cast<double>(MonotonicNs() - wall0);
}

} // namespace

void RecordFigures(app::Windows& windows) {
    QTimer& timer = *windows.Form1->TimerReadStatus;
    record::SessionRecord& session = *windows.sessionRecord;
    // Ticks with the record off and on in turn, so that the machine's load falls on both alike.
    timer.stop();
    std::vector<double> ticks[2];
    for (int i = 0; i < 40; ++i) {
        const bool on = i % 2 == 1;
        if (on && !session.Start())
            throw std::runtime_error("the session record did not start");
        ticks[on].push_back(TickMs(windows));
        session.Stop();
    }
    // The processor share over 10 s each, off and then on.
    double cpuPercent[2] = {};
    timer.start();
    for (const bool on : {false, true}) {
        if (on && !session.Start())
            throw std::runtime_error("the session record did not start");
        cpuPercent[on] = PollCpuPercent(10000);
    }
    session.Stop();
    const double tickMs[2] = {Median(ticks[0]), Median(ticks[1])};
    Print("record_off_poll_tick_ms", tickMs[0]);
    Print("record_on_poll_tick_ms", tickMs[1]);
    Print("record_poll_tick_delta_ms", tickMs[1] - tickMs[0]);
    Print("record_off_poll_cpu_pct", cpuPercent[0]);
    Print("record_on_poll_cpu_pct", cpuPercent[1]);
    Print("record_poll_cpu_delta_pct", cpuPercent[1] - cpuPercent[0]);
}

} // namespace orv::bench
