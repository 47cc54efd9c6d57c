#pragma once
// A read of a device's settings that may stop half-way: a job fills in what it read as it goes,
// and the window shows that much before it reports what stopped the read.

#include <exception>
#include <utility>

namespace orv {

template <typename Read> struct PartialRead {
    Read read;                // what was read before the read stopped
    std::exception_ptr error; // what stopped it, if anything

    // The error that stopped the read, thrown again.
    void ThrowIfStopped() const {
        if (error)
            std::rethrow_exception(error);
    }
};

// Runs body(read) and keeps what it filled in, also when an error stopped it.
template <typename Read, typename Body> PartialRead<Read> ReadPartly(Body&& body) {
    PartialRead<Read> partial;
    try {
        std::forward<Body>(body)(partial.read);
    } catch (...) {
        partial.error = std::current_exception();
    }
    return partial;
}

} // namespace orv
