// Which clock the link's time functions read: the system's, or one a test put in its place.

#include "link/Clock.h"

#include <atomic>

namespace orv {

namespace {
std::atomic<ClockSource*> source{nullptr};
} // namespace

void UseClockSource(ClockSource* replacement) {
    source.store(replacement);
}

long long MonotonicNs() {
    if (ClockSource* s = source.load())
        return s->NowNs();
    return SystemMonotonicNs();
}

void SleepUntilNs(long long atNs) {
    if (ClockSource* s = source.load()) {
        s->SleepUntilNs(atNs);
        return;
    }
    SystemSleepUntilNs(atNs);
}

} // namespace orv
