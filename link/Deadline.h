#pragma once
// An absolute point on the monotonic clock and the comparisons measured against it.

#include "link/Clock.h"

namespace orv {

class Deadline {
public:
    // A deadline ms milliseconds from now.
    explicit Deadline(int ms);

    bool Passed() const;
    bool Before(const Deadline& other) const;
    // Nanoseconds until the deadline; zero or less once it has passed.
    long long LeftNs() const;

private:
    long long atNs_ = 0;
};

} // namespace orv
