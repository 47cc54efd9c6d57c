#include "link/Pauses.h"

#include "link/Deadline.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cerrno>
#include <mutex>
#include <sys/prctl.h>
#include <time.h>

namespace orv {

namespace {

void SleepUntilNs(long long at) {
    static std::once_flag slack;
    std::call_once(slack, [] { ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); });
    const timespec until{static_cast<time_t>(at / 1000000000LL),
                         static_cast<long>(at % 1000000000LL)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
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
