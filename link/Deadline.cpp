#include "link/Deadline.h"

#include <cerrno>

namespace orv {

namespace {
constexpr long long kNsPerSecond = 1000000000LL;

long long ToNs(const timespec& t) {
    return t.tv_sec * kNsPerSecond + t.tv_nsec;
}
} // namespace

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return ToNs(now);
}

Deadline::Deadline(int ms) {
    const long long at = MonotonicNs() + static_cast<long long>(ms) * 1000000LL;
    at_.tv_sec = static_cast<time_t>(at / kNsPerSecond);
    at_.tv_nsec = static_cast<long>(at % kNsPerSecond);
}

bool Deadline::Passed() const {
    return MonotonicNs() >= ToNs(at_);
}

bool Deadline::Before(const Deadline& other) const {
    return ToNs(at_) < ToNs(other.at_);
}

bool Deadline::Poll(pollfd& p) const {
    for (;;) {
        const long long left = ToNs(at_) - MonotonicNs();
        if (left <= 0) {
            p.revents = 0;
            return false;
        }
        const timespec wait{static_cast<time_t>(left / kNsPerSecond),
                            static_cast<long>(left % kNsPerSecond)};
        const int r = ::ppoll(&p, 1, &wait, nullptr);
        if (r > 0)
            return true;
        if (r == 0)
            return false;
        if (errno != EINTR)
            return false;
    }
}

} // namespace orv
