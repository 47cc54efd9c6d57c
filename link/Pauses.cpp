/*
 * Sleeps until an absolute deadline on the monotonic clock, and returns at once for zero or
 * negative pauses.
 */
#include "link/Pauses.h"

#include "link/Clock.h"

namespace orv {

std::uint32_t TickCountMs() {
    return static_cast<std::uint32_t>(MonotonicNs() / 1000000LL);
}

void SpinWaitMs(int ms) {
    if (ms <= 0)
        return;
    SleepUntilNs(MonotonicNs() + static_cast<long long>(ms) * 1000000LL);
}

void SleepMs(int ms) {
    SpinWaitMs(ms);
}

} // namespace orv
