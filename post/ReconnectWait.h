#pragma once
// How long the publisher waits before it tries the broker again: one second after the first
// failure, twice as long after each further one, never more than thirty seconds; a connection
// that was accepted starts the count again.

namespace post {

class ReconnectWait {
public:
    static constexpr int kFirstMs = 1000;
    static constexpr int kLongestMs = 30000;

    // The wait before the next attempt; each call counts one more failure.
    int NextMs();
    // The broker accepted the connection.
    void Reset() { waitMs_ = 0; }

private:
    int waitMs_ = 0;
};

} // namespace post
