// The monotonic clock on Windows: the performance counter, which runs at a fixed rate. Sleeps
// use a high-resolution waitable timer, so short pauses keep sub-millisecond accuracy without
// spinning; where the system has none (before Windows 10 1803), a plain waitable timer with the
// scheduler's period lowered to 1 ms.

#include "link/Clock.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <timeapi.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace orv {

namespace {
constexpr long long kNsPerSecond = 1000000000LL;

long long CounterFrequency() {
    static const long long frequency = [] {
        LARGE_INTEGER f{};
        ::QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return frequency;
}

// One timer per thread, made on first use.
HANDLE PauseTimer() {
    thread_local HANDLE timer = [] {
        HANDLE t = ::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                            TIMER_ALL_ACCESS);
        if (!t) {
            ::timeBeginPeriod(1);
            t = ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
        }
        return t;
    }();
    return timer;
}

} // namespace

long long SystemMonotonicNs() {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    const long long f = CounterFrequency();
    // Split so that the product never overflows however long the machine has been up.
    return now.QuadPart / f * kNsPerSecond + now.QuadPart % f * kNsPerSecond / f;
}

void SystemSleepUntilNs(long long atNs) {
    const HANDLE timer = PauseTimer();
    for (;;) {
        const long long left = atNs - SystemMonotonicNs();
        if (left <= 0)
            return;
        if (!timer) {
            ::Sleep(static_cast<DWORD>((left + 999999) / 1000000));
            continue;
        }
        // A negative due time is relative, in 100 ns units; what is left is measured again
        // after each wake, so an early wake only waits once more.
        LARGE_INTEGER due{};
        due.QuadPart = -((left + 99) / 100);
        if (!::SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
            ::Sleep(static_cast<DWORD>((left + 999999) / 1000000));
            continue;
        }
        ::WaitForSingleObject(timer, INFINITE);
    }
}

} // namespace orv
