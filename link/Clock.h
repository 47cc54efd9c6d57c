#pragma once
// The platform's monotonic clock and its absolute sleep: the only time functions with a POSIX
// (Clock.cpp) and a Win32 (ClockWin32.cpp) form; deadlines and pauses are built on them.

namespace orv {

// Current monotonic time in nanoseconds.
long long MonotonicNs();

// Sleeps until the monotonic clock reaches `atNs` (at once when it has), without spinning and
// with sub-millisecond accuracy where the system offers it.
void SleepUntilNs(long long atNs);

} // namespace orv
