/*
 * Keeps one program-wide tally behind a mutex, so exchanges on different threads can record into
 * it.
 */
#include "link/ExchangeTiming.h"

#include <mutex>

namespace orv {

namespace {

std::mutex g_mutex;
ExchangeTimes g_times;

} // namespace

void RecordExchange(double ms, double limitMs) {
    const std::lock_guard lock(g_mutex);
    ++g_times.count;
    if (ms > g_times.longestMs)
        g_times.longestMs = ms;
    if (ms > limitMs)
        ++g_times.overLimit;
}

// Copied under the lock, so the three figures belong to the same moment.
ExchangeTimes ExchangeTimesSoFar() {
    const std::lock_guard lock(g_mutex);
    return g_times;
}

} // namespace orv
