/*
 * Measures how late the window's event loop runs. A fast timer notes the longest gap between its
 * own timeouts beyond the period; a slow one rewrites the report file with it and the exchange
 * times, and the destructor does so once more.
 */
#include "app/RunWatch.h"

#include "link/ExchangeTiming.h"

#include <QSaveFile>

namespace app {

namespace {

constexpr int kHeartbeatMs = 50;
constexpr int kWriteEveryMs = 5000;

} // namespace

RunWatch::RunWatch(QString file) : file_(std::move(file)) {
    heartbeat_.setTimerType(Qt::PreciseTimer);
    connect(&heartbeat_, &QTimer::timeout, this, &RunWatch::Beat);
    connect(&writer_, &QTimer::timeout, this, &RunWatch::Write);
    sinceBeat_.start();
    heartbeat_.start(kHeartbeatMs);
    writer_.start(kWriteEveryMs);
}

RunWatch::~RunWatch() {
    Write();
}

void RunWatch::Beat() {
    // restart() returns the time since the last beat and begins the next measurement: a beat 180
    // ms after the last is a stall of 130.
    const double stall = static_cast<double>(sinceBeat_.restart()) - kHeartbeatMs;
    if (stall > longestStallMs_)
        longestStallMs_ = stall;
}

void RunWatch::Write() const {
    const orv::ExchangeTimes times = orv::ExchangeTimesSoFar();
    // The old report stays in place until commit() replaces it whole, so a reader never meets a
    // half-written one.
    QSaveFile file(file_);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QStringLiteral("exchanges=%1\nlongest_exchange_ms=%2\nexchanges_over_limit=%3\n"
                              "longest_stall_ms=%4\n")
                   .arg(times.count)
                   .arg(times.longestMs, 0, 'f', 1)
                   .arg(times.overLimit)
                   .arg(longestStallMs_, 0, 'f', 1)
                   .toUtf8());
    file.commit();
}

} // namespace app
