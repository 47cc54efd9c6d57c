// The monotonic clock on POSIX: CLOCK_MONOTONIC, with absolute sleeps and the thread's timer
// slack lowered to 1 ns so that short pauses end on time.

#include "link/Clock.h"

#include <cerrno>
#include <mutex>
#include <sys/prctl.h>
#include <time.h>

namespace orv {

namespace {
constexpr long long kNsPerSecond = 1000000000LL;
} // namespace

long long SystemMonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * kNsPerSecond + now.tv_nsec;
}

void SystemSleepUntilNs(long long atNs) {
    static std::once_flag slack;
    std::call_once(slack, [] { ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); });
    const timespec until{static_cast<time_t>(atNs / kNsPerSecond),
                         static_cast<long>(atNs % kNsPerSecond)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

} // namespace orv
