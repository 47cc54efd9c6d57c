#pragma once
// The waits between exchange steps.

#include <cstdint>

namespace orv {

// Milliseconds on the monotonic clock, wrapping at 2^32 (differences taken unsigned).
std::uint32_t TickCountMs();

// Precise short pause that processes nothing: sleeps to an absolute monotonic deadline with a
// 1 ns timer slack, so it keeps sub-millisecond accuracy without burning the processor.
void SpinWaitMs(int ms);

// A pause that blocks the thread and processes no events (the jobs' pauses, the handlers' plain
// sleeps).
void SleepMs(int ms);

} // namespace orv
