#pragma once
// The waits between exchange steps.

#include <cstdint>

namespace orv {

// Milliseconds on the monotonic clock, wrapping at 2^32 (differences taken unsigned).
std::uint32_t TickCountMs();

// Precise short pause that processes nothing: sleeps to an absolute monotonic deadline with a
// 1 ns timer slack, so it keeps sub-millisecond accuracy without burning the processor.
void SpinWaitMs(int ms);

// Waits ms milliseconds while window events, timers and clicks are served (a nested event
// loop, not a spin). Without an application object it simply sleeps.
void DelayProcessingEvents(int ms);

// True while a DelayProcessingEvents pause is running: an operation on a device waits in it, and
// what the pause serves must not talk to a device meanwhile.
bool PauseRunning();
// A pause that blocks the thread and processes no events (the handlers' plain sleeps).
void SleepMs(int ms);

} // namespace orv
