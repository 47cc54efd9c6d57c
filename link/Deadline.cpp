/*
 * Turns a delay into one absolute nanosecond count, which later calls compare.
 */
#include "link/Deadline.h"

namespace orv {

// Widened before multiplying: 3000 ms is 3000000000 ns, beyond a 32-bit int.
Deadline::Deadline(int ms) : atNs_(MonotonicNs() + static_cast<long long>(ms) * 1000000LL) {}

bool Deadline::Passed() const {
    return LeftNs() <= 0;
}

bool Deadline::Before(const Deadline& other) const {
    return atNs_ < other.atNs_;
}

long long Deadline::LeftNs() const {
    return atNs_ - MonotonicNs();
}

} // namespace orv
