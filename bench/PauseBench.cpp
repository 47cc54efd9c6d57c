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

// Overshoot in microseconds of `rounds` pauses of ms milliseconds.
std::vector<double> Overshoots(int ms, int rounds) {
    std::vector<double> over;
    over.reserve(static_cast<size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const long long start = MonotonicNs();
        SpinWaitMs(ms);
        over.push_back(static_cast<double>(MonotonicNs() - start - ms * 1000000LL) / 1000.0);
    }
    return over;
}

} // namespace

void PauseFigures() {
    const long long wallStart = MonotonicNs();
    const long long cpuStart = CpuNs();
    const std::vector<double> two = Overshoots(2, 500);
    const std::vector<double> ten = Overshoots(10, 100);
    const double cpuPct = 100.0 * static_cast<double>(CpuNs() - cpuStart) /
                          static_cast<double>(MonotonicNs() - wallStart);
    Print("pause2_p50_us", Percentile(two, 0.50));
    Print("pause2_p99_us", Percentile(two, 0.99));
    Print("pause10_p99_us", Percentile(ten, 0.99));
    Print("pause_cpu_pct", cpuPct);
}

} // namespace orv::bench
