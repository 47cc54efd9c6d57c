/*
 * Plays a serial device on the master side of a pseudo-terminal, while a link named COMn leads the
 * code under test to the slave side. The constructor opens the pair, publishes the link and starts
 * the reader thread. That thread stores each chunk under the mutex, wakes the waiters and then
 * runs the responder. A hang-up swaps the master descriptor for -1, which the reader and the
 * sender both check.
 */
#include "PtyPeer.h"

#include "link/Deadline.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace orv::test {

long long ElapsedMs(long long startNs) {
    return (MonotonicNs() - startNs) / 1000000;
}

PtyPeer::PtyPeer(const std::string& directory, int portNumber) {
    char name[256] = {};
    termios raw{};
    ::cfmakeraw(&raw);
    int master = -1;
    // The slave end is kept open for the peer's whole life, so the master sees no hang-up when the
    // tested code closes its port and may open it again.
    if (::openpty(&master, &slave_, name, &raw, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    master_ = master;
    link_ = directory + "/COM" + std::to_string(portNumber);
    // create_symlink fails if the name exists, so a link left by an earlier peer goes first.
    std::filesystem::remove(link_);
    std::filesystem::create_symlink(name, link_);
    reader_ = std::thread([this] { ReadLoop(); });
}

PtyPeer::~PtyPeer() {
    stop_ = true;
    // The reader uses the descriptor and this object, so it must end before either is torn down.
    reader_.join();
    HangUp();
    ::close(slave_);
    std::error_code ignored;
    std::filesystem::remove(link_, ignored);
}

void PtyPeer::SetResponder(Responder responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

void PtyPeer::Send(std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size() && master_ >= 0) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
    }
}

void PtyPeer::HangUp() {
    // The exchange lets just one caller obtain the descriptor, so a second hang-up, such as the
    // destructor's, closes nothing.
    const int fd = master_.exchange(-1);
    if (fd >= 0)
        ::close(fd);
}

std::vector<PtyPeer::Chunk> PtyPeer::Chunks() const {
    std::lock_guard lock(mutex_);
    return chunks_;
}

std::string PtyPeer::Received() const {
    std::string all;
    for (const Chunk& c : Chunks())
        all += c.bytes;
    return all;
}

bool PtyPeer::WaitForBytes(size_t n, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        size_t total = 0;
        for (const Chunk& c : chunks_)
            total += c.bytes.size();
        return total >= n;
    });
}

void PtyPeer::ReadLoop() {
    char buffer[4096];
    while (!stop_) {
        const int fd = master_;
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        // The 20 ms limit lets the loop notice a stop request while the line is quiet.
        if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
            continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        Chunk chunk{std::string(buffer, static_cast<size_t>(n)), std::chrono::steady_clock::now()};
        Responder responder;
        {
            std::lock_guard lock(mutex_);
            chunks_.push_back(chunk);
            // The responder is copied and run outside the lock, so it may itself read the chunks
            // or replace the responder without a deadlock.
            responder = responder_;
        }
        arrived_.notify_all();
        if (responder)
            responder(*this, chunk.bytes);
    }
}

size_t PtyPeer::TimesReceived(std::string_view command) const {
    const std::string all = Received();
    size_t times = 0;
    for (size_t at = all.find(command); at != std::string::npos;
         at = all.find(command, at + command.size()))
        ++times;
    return times;
}

} // namespace orv::test
