#pragma once
// A device on an in-memory line, in virtual time: exchanges run against it in microseconds
// while their time limits, pauses and quiet waits count as on a real line. The clock moves only
// when an exchange waits or reads.

#include "common/VirtualClock.h"

#include "link/SerialPort.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test {

// Answers each command (the bytes of one write, or of writes that follow each other within a
// few milliseconds, as a block's chunks do) with respond(command) after that command's delay,
// and in the order it was asked: a late answer holds back the ones asked after it, as a device
// that serves one command after the other does.
class MemoryDevice : public orv::PortStream {
public:
    explicit MemoryDevice(VirtualClock& clock) : clock_(clock) {}

    std::function<std::string(const std::string& command)> respond;
    // The next command that starts with head is answered only after ms.
    void DelayNext(const std::string& head, int ms) { delays_[head] = ms; }
    // The commands as the device read them, in order.
    const std::vector<std::string>& Commands() const { return commands_; }

    // A handle whose reads and writes go to this device.
    orv::PortHandle Handle();

    void Write(std::string_view bytes) override;
    int Read(char* buffer, int maxCount) override;
    void Purge() override;
    orv::InputWait Wait(const orv::Deadline& until) override;

private:
    struct Pending {
        long long dueNs;
        std::string bytes;
    };
    void Answer(); // (re)schedules the answer to the last command
    bool Arrived() const { return !out_.empty() && out_.front().dueNs <= clock_.NowNs(); }

    VirtualClock& clock_;
    std::map<std::string, int> delays_;
    std::vector<std::string> commands_;
    long long lastWriteNs_ = -1;
    int lastDelayMs_ = 0;
    bool lastPending_ = false; // the last command's answer is the last one waiting to go out
    std::deque<Pending> out_;
};

} // namespace test
