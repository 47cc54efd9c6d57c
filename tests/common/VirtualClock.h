#pragma once
// Virtual time for the link's clock: while one lives, every deadline, pause and tick count of the
// process reads it, and it moves only when something sleeps until a later moment. Schedules and
// time limits then run as tables in microseconds.

#include "link/Clock.h"

namespace test {

class VirtualClock : public orv::ClockSource {
public:
    VirtualClock() { orv::UseClockSource(this); }
    ~VirtualClock() override { orv::UseClockSource(nullptr); }
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    long long NowNs() override { return now_; }
    void SleepUntilNs(long long atNs) override {
        if (atNs > now_)
            now_ = atNs;
    }
    long long NowMs() const { return now_ / 1000000; }

private:
    long long now_ = 1000LL * 1000000000LL; // far from zero, as a monotonic clock is
};

} // namespace test
