#pragma once
// An absolute point on the monotonic clock and the waits measured against it.

#ifndef _WIN32
#include <poll.h>
#endif
#include <time.h>

namespace orv {

class Deadline {
public:
    // A deadline ms milliseconds from now.
    explicit Deadline(int ms);

    bool Passed() const;
    bool Before(const Deadline& other) const;
#ifndef _WIN32
    // Waits on one descriptor until it is ready or the deadline passes (ppoll, restarted after
    // signals). True when the descriptor reported an event.
    bool Poll(pollfd& p) const;
#endif

private:
    timespec at_{};
};

// Current monotonic time in nanoseconds.
long long MonotonicNs();

} // namespace orv
