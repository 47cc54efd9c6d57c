// The monotonic clock on Windows: the performance counter, which runs at a fixed rate.

#include "link/Deadline.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace orv {

namespace {
constexpr long long kNsPerSecond = 1000000000LL;

long long ToNs(const timespec& t) {
    return t.tv_sec * kNsPerSecond + t.tv_nsec;
}

long long CounterFrequency() {
    static const long long frequency = [] {
        LARGE_INTEGER f{};
        ::QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return frequency;
}
} // namespace

long long MonotonicNs() {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    const long long f = CounterFrequency();
    // Split so that the product never overflows however long the machine has been up.
    return now.QuadPart / f * kNsPerSecond + now.QuadPart % f * kNsPerSecond / f;
}

Deadline::Deadline(int ms) {
    const long long at = MonotonicNs() + static_cast<long long>(ms) * 1000000LL;
    at_.tv_sec = static_cast<time_t>(at / kNsPerSecond);
    at_.tv_nsec = static_cast<long>(at % kNsPerSecond);
}

bool Deadline::Passed() const {
    return MonotonicNs() >= ToNs(at_);
}

bool Deadline::Before(const Deadline& other) const {
    return ToNs(at_) < ToNs(other.at_);
}

} // namespace orv
