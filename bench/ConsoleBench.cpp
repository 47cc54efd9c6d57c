// The console against an instant simulator: start-up time, processor use while connected and
// polling, the duration of a poll tick next to its floor, resident memory.

#include "Figures.h"

#include "app/Windows.h"

#include "ui/RecordingDialogs.h"

#include "link/Deadline.h"
#include "link/Exchanges.h"
#include "link/LinkWorker.h"
#include "link/PortNames.h"
#include "protocol/Commands.h"
#include "sim/Simulator.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace orv::bench {

namespace {

constexpr double kWireBitsPerByte = 10.0; // 8N1
constexpr double kBaud = 115200.0;
// Pauses of one tick with the link on: five 10 ms steps and the keep-alive's 2 ms poll.
constexpr double kTickPausesMs = 5 * 10.0 + 2.0;

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

void RunEventLoopMs(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Bytes on the wire of the five poll exchanges of a tick with the link on.
double TickWireMs(PortHandle& port) {
    const std::string_view commands[] = {kGetType, kGetState, kGetQvolPack, kGetTelemetryAbn,
                                         kGetTelemetryBase};
    double bytes = 0;
    for (const std::string_view command : commands) {
        const Reply reply = LineExchange(port, command, kDefaultReply);
        if (!reply.Ok())
            throw std::runtime_error("simulator did not answer " + std::string(command));
        bytes += static_cast<double>(command.size() + reply.text.size());
    }
    return bytes * kWireBitsPerByte / kBaud * 1000.0;
}

} // namespace

void ConsoleFigures(const std::string& sourceDir) {
    const long long startNs = MonotonicNs();
    BenchApplication();

    const std::filesystem::path dir = BenchFolder("console");
    std::filesystem::create_directories(dir);
    sim::Simulator simulator((dir / "ports").string());
    simulator.AddBase(1);
    simulator.AddSubscriber(2);
    simulator.AddDemodulator(3);
    simulator.Start();

    ui::RecordingDialogs dialogs([](const QString&) {});
    auto windows = OpenBenchConsole(dir, sourceDir, dialogs);
    Print("startup_ms", static_cast<double>(MonotonicNs() - startNs) / 1e6);

    app::TForm1& f = *windows->Form1;
    f.SBStatusBase->click();
    WaitForJobs(); // the scan runs on the base link's thread
    if (!windows->console.base.Connected())
        throw std::runtime_error("the console did not connect to the simulator");
    f.SBRFOnBase->click();

    // The floor of a tick: its pauses plus the wire time of its bytes at 115200 bit/s.
    f.TimerReadStatus->stop();
    const double floorMs = kTickPausesMs + TickWireMs(windows->console.base.Port());
    std::vector<double> ticks;
    for (int i = 0; i < 20; ++i) {
        const long long t = MonotonicNs();
        windows->statusPoll->Tick();
        WaitForJobs();
        ticks.push_back(static_cast<double>(MonotonicNs() - t) / 1e6);
    }
    const double tickMs = Median(ticks);
    Print("poll_tick_ms", tickMs);
    Print("poll_tick_floor_ms", floorMs);
    Print("poll_tick_ratio", tickMs / floorMs);
    // A pseudo-terminal has no wire time: the pauses alone are the floor it can reach.
    Print("poll_tick_pause_floor_ms", kTickPausesMs);
    Print("poll_tick_pause_ratio", ticks[ticks.size() / 2] / kTickPausesMs);

    // All three devices connected: the subscriber is polled too, the demodulator shown.
    orv::Console& c = windows->console;
    if (!OpenComPort(c.ports, 2, c.subscriber.Port(), SubscriberBaud) ||
        !OpenComPort(c.ports, 3, c.demodulator.Port(), DemodulatorBaud))
        throw std::runtime_error("the subscriber or the demodulator did not open");
    c.subscriber.Opened();
    c.demodulator.Opened();

    // Processor time of the console's threads while the poll runs once a second.
    f.TimerReadStatus->start();
    const long long cpu0 = ConsoleCpuNs();
    const long long wall0 = MonotonicNs();
    RunEventLoopMs(10000);
    Print("poll_cpu_pct", 100.0 * static_cast<double>(ConsoleCpuNs() - cpu0) /
                              static_cast<double>(MonotonicNs() - wall0));
    Print("rss_connected_mib", ResidentMiB());

    PlotFigures(*windows);
    RecordFigures(*windows);
    ProgramFigures(*windows);

    windows.reset();
    simulator.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

} // namespace orv::bench
