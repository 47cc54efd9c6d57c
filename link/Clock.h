#pragma once
// The monotonic clock and its absolute sleep: deadlines, pauses and time limits are built on
// them. The system's clock has a POSIX (Clock.cpp) and a Win32 (ClockWin32.cpp) form; a test may
// put a clock of its own in its place (ClockSource.cpp) to run schedules in virtual time.

namespace orv {

// Current monotonic time in nanoseconds.
long long MonotonicNs();

// Sleeps until the monotonic clock reaches `atNs` (at once when it has), without spinning and
// with sub-millisecond accuracy where the system offers it.
void SleepUntilNs(long long atNs);

// A clock other than the system's.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual long long NowNs() = 0;
    virtual void SleepUntilNs(long long atNs) = 0;
};

// Puts source in the system clock's place for the whole process; nullptr gives the system's back.
// For tests: the caller keeps source alive while it is in use.
void UseClockSource(ClockSource* source);

// The system's own clock, whatever source is in use.
long long SystemMonotonicNs();
void SystemSleepUntilNs(long long atNs);

} // namespace orv
