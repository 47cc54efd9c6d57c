// The console's side of a simulated port, with plain POSIX calls: open the COMn name, write,
// read with a deadline.
#pragma once

#include <chrono>
#include <string>

namespace simtest {

using Ms = std::chrono::milliseconds;

class PortClient {
public:
    explicit PortClient(const std::string& path); // opens raw, non-blocking; check IsOpen()
    ~PortClient();
    PortClient(const PortClient&) = delete;
    PortClient& operator=(const PortClient&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

    void Write(const std::string& bytes);
    // Writes 64-byte chunks with a pause after each full chunk, as the console sends blocks.
    void WriteChunked(const std::string& bytes, Ms pause = Ms(2));
    // Reads until a line feed arrives or the time runs out; returns what came.
    std::string ReadLine(Ms timeout = Ms(1000));
    // Reads until count bytes came or the time runs out.
    std::string ReadBytes(std::size_t count, Ms timeout = Ms(1000));
    // Reads whatever arrives during the whole period.
    std::string ReadFor(Ms period);
    // One exchange: write, then read a line.
    std::string Ask(const std::string& command, Ms timeout = Ms(1000));

    // Waits for the port to report a hang-up: poll() gives POLLHUP/POLLERR or read() fails with
    // EIO or returns 0. True when that happened within the time.
    bool SeesHangup(Ms timeout);

private:
    int fd_ = -1;
};

} // namespace simtest
