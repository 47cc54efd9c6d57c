#include "link/Pauses.h"

#include "link/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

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

namespace {
int pausesRunning = 0; // the GUI thread's nested pauses
} // namespace

bool PauseRunning() {
    return pausesRunning > 0;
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
    ++pausesRunning;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    --pausesRunning;
}

} // namespace orv
