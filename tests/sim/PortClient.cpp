/*
 * Plays the console's end of a simulated port through a raw, non-blocking descriptor that the
 * constructor opens and the destructor closes. Each timed read turns its timeout into one deadline
 * on the steady clock and waits in poll() for what is left of it, so bytes that trickle in cannot
 * prolong the call. Ask pairs a write with ReadLine, which is itself built on ReadBytes.
 */
#include "PortClient.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace simtest {

namespace {
using Clock = std::chrono::steady_clock;

// Clamped at zero because poll() takes a negative timeout as wait forever; after the deadline a
// caller still gets one look at input already there.
int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<Ms>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}
} // namespace

PortClient::PortClient(const std::string& path) {
    // O_NOCTTY keeps the port from becoming the test's controlling terminal.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return;
    termios tio{};
    if (tcgetattr(fd_, &tio) == 0) {
        cfmakeraw(&tio);
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        tcsetattr(fd_, TCSANOW, &tio);
    }
}

PortClient::~PortClient() {
    if (fd_ >= 0)
        ::close(fd_);
}

void PortClient::Write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
    }
}

void PortClient::WriteChunked(const std::string& bytes, Ms pause) {
    std::size_t done = 0;
    // 130 bytes go out as 64, 64 and 2, with pauses after the first two; 128 bytes end with a
    // pause and no remainder.
    while (bytes.size() - done >= 64) {
        Write(bytes.substr(done, 64));
        done += 64;
        std::this_thread::sleep_for(pause);
    }
    if (done < bytes.size())
        Write(bytes.substr(done));
}

std::string PortClient::ReadBytes(std::size_t count, Ms timeout) {
    const auto deadline = Clock::now() + timeout;
    std::string out;
    while (out.size() < count) {
        pollfd pfd{fd_, POLLIN, 0};
        if (::poll(&pfd, 1, RemainingMs(deadline)) <= 0 || !(pfd.revents & POLLIN))
            break;
        char buffer[512];
        // Asks for no more than is missing, so ReadLine's one-byte requests leave whatever follows
        // the line feed for the next read.
        const std::size_t want = std::min(sizeof buffer, count - out.size());
        const ssize_t n = ::read(fd_, buffer, want);
        if (n <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

std::string PortClient::ReadLine(Ms timeout) {
    const auto deadline = Clock::now() + timeout;
    std::string out;
    while (out.empty() || out.back() != '\n') {
        const std::string byte = ReadBytes(1, Ms(RemainingMs(deadline)));
        if (byte.empty())
            break;
        out += byte;
    }
    return out;
}

std::string PortClient::ReadFor(Ms period) {
    const auto deadline = Clock::now() + period;
    std::string out;
    while (Clock::now() < deadline)
        out += ReadBytes(4096, Ms(RemainingMs(deadline)));
    return out;
}

std::string PortClient::Ask(const std::string& command, Ms timeout) {
    Write(command);
    return ReadLine(timeout);
}

bool PortClient::SeesHangup(Ms timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        pollfd pfd{fd_, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, RemainingMs(deadline));
        if (ready <= 0)
            return false;
        if (pfd.revents & (POLLHUP | POLLERR))
            return true;
        // Reads and drops pending input, which would otherwise make poll() return at once every
        // time; EAGAIN just loops.
        char byte;
        const ssize_t n = ::read(fd_, &byte, 1);
        if (n == 0 || (n < 0 && errno == EIO))
            return true;
    }
}

} // namespace simtest
