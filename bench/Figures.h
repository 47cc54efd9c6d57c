#pragma once
// Benchmark sections; each prints key=value lines on stdout.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <memory>

namespace app {
struct Windows;
}
namespace ui {
class RecordingDialogs;
}

namespace orv::bench {

inline void Print(const std::string& key, double value) {
    std::printf("%s=%.3f\n", key.c_str(), value);
    std::fflush(stdout);
}

// CPU time of the calling thread, ns.
inline long long ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

// CPU time of the console's own threads, ns: the calling (window's) thread and the device links'
// threads (named "link ..."; their time on the processor from /proc/self/task/*/schedstat). The
// simulator's threads in the same process are left out.
inline long long ConsoleCpuNs() {
    long long total = ThreadCpuNs();
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("link ", 0) != 0)
            continue;
        std::ifstream schedstat(task.path() / "schedstat");
        long long ns = 0;
        schedstat >> ns;
        total += ns;
    }
    return total;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A scratch folder of this run for a section, in the system's temporary folder: two benches
// running at once never share one.
std::filesystem::path BenchFolder(const std::string& section);

// The one application of every section (offscreen), created by the first that asks.
void BenchApplication();
// Ends that application, if there is one: before the program's exit, which would otherwise
// destroy it after the parts of Qt it needs.
void EndBenchApplication();
// The main windows in DIR/work, a working folder of the bench's own, with the ports of DIR/ports.
std::unique_ptr<app::Windows> OpenBenchConsole(const std::filesystem::path& dir,
                                               const std::string& sourceDir,
                                               ui::RecordingDialogs& dialogs);

void PauseFigures();
void LineExchangeFigures();
// Needs the source folder for the console's pictures.
void ConsoleFigures(const std::string& sourceDir);
// The window's longest stall in the operations that meet silent ports or slow devices.
void StallFigures(const std::string& sourceDir);
// A programming run of the channel plan; the console connected to the simulator.
void ProgramFigures(app::Windows& windows);
// The telemetry plot open while the poll runs; the console connected and polling.
void PlotFigures(app::Windows& windows);
// The session record off and on while the poll runs; the console connected and polling, its
// working folder the bench's own.
void RecordFigures(app::Windows& windows);

} // namespace orv::bench
