#pragma once
// A scripted device on a pseudo-terminal, published as DIR/COMn, for exchange tests.
// A reader thread records every chunk that arrives (with its arrival time) and hands it to
// the responder, which may answer, wait or hang up.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace orv::test {

// Milliseconds since a MonotonicNs() reading.
long long ElapsedMs(long long startNs);

class PtyPeer {
public:
    struct Chunk {
        std::string bytes;
        std::chrono::steady_clock::time_point at;
    };
    // Called on the reader thread with each chunk received.
    using Responder = std::function<void(PtyPeer&, std::string_view)>;

    PtyPeer(const std::string& directory, int portNumber);
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    void SetResponder(Responder responder);
    void Send(std::string_view bytes);
    // Closes the master side: the device vanishes.
    void HangUp();

    std::vector<Chunk> Chunks() const;
    std::string Received() const;
    // How often command occurs in what was received.
    size_t TimesReceived(std::string_view command) const;
    // Waits until at least n bytes have arrived or timeoutMs passes.
    bool WaitForBytes(size_t n, int timeoutMs) const;

private:
    void ReadLoop();

    std::atomic<int> master_{-1};
    int slave_ = -1;
    std::string link_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<Chunk> chunks_;
    Responder responder_;
    std::thread reader_;
};

} // namespace orv::test
