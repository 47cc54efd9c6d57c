// Overshoot and processor use of the short pauses inside exchanges.

#include "Figures.h"

#include "link/Deadline.h"
#include "link/Pauses.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace orv::bench {

namespace {

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * values.size()));
    return values[at];
}

long long CpuNs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// A bare sleep to an absolute deadline: what this machine allows at best.
void FloorSleepMs(int ms) {
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_nsec += ms * 1000000L;
    deadline.tv_sec += deadline.tv_nsec / 1000000000L;
    deadline.tv_nsec %= 1000000000L;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) != 0) {
    }
}

struct Overshoot {
    std::vector<double> pause; // SpinWaitMs
    std::vector<double> floor; // the bare sleep, measured between the pauses
};

double OvershootUs(int ms, long long startNs) {
    return static_cast<double>(MonotonicNs() - startNs - ms * 1000000LL) / 1000.0;
}

// Overshoot in microseconds of `rounds` pauses of ms milliseconds, each followed by one bare
// sleep of the same length, so that both see the same load.
Overshoot Overshoots(int ms, int rounds) {
    Overshoot over;
    for (int i = 0; i < rounds; ++i) {
        long long start = MonotonicNs();
        SpinWaitMs(ms);
        over.pause.push_back(OvershootUs(ms, start));
        start = MonotonicNs();
        FloorSleepMs(ms);
        over.floor.push_back(OvershootUs(ms, start));
    }
    return over;
}

} // namespace

void PauseFigures() {
    const long long wallStart = MonotonicNs();
    const long long cpuStart = CpuNs();
    const Overshoot two = Overshoots(2, 500);
    const Overshoot ten = Overshoots(10, 100);
    const double cpuPct = 100.0 * static_cast<double>(CpuNs() - cpuStart) /
                          static_cast<double>(MonotonicNs() - wallStart);
    Print("pause2_p50_us", Percentile(two.pause, 0.50));
    Print("pause2_p99_us", Percentile(two.pause, 0.99));
    Print("pause2_floor_p99_us", Percentile(two.floor, 0.99));
    Print("pause2_ratio", Percentile(two.pause, 0.99) / Percentile(two.floor, 0.99));
    Print("pause10_p99_us", Percentile(ten.pause, 0.99));
    Print("pause10_floor_p99_us", Percentile(ten.floor, 0.99));
    Print("pause10_ratio", Percentile(ten.pause, 0.99) / Percentile(ten.floor, 0.99));
    // Pauses and floor sleeps alike: half of the time is the floor's.
    Print("pause_cpu_pct", cpuPct);
}

} // namespace orv::bench
