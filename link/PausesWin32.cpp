// The pauses on Windows: a high-resolution waitable timer set to an absolute point of the
// performance counter's time line, so short pauses keep sub-millisecond accuracy without
// spinning. Where the system has no high-resolution timer (before Windows 10 1803), a plain
// waitable timer with the scheduler's period lowered to 1 ms.

#include "link/Pauses.h"

#include "link/Deadline.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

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

void SleepUntilNs(long long at) {
    const HANDLE timer = PauseTimer();
    for (;;) {
        const long long left = at - MonotonicNs();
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

} // namespace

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

void DelayProcessingEvents(int ms) {
    if (!QCoreApplication::instance()) {
        SleepMs(ms);
        return;
    }
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace orv
