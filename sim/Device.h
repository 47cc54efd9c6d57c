// What every simulated device shares: its pseudo-terminal published as DIR/COMn, command
// framing, the record of requests, reply overrides and the faults a test can switch on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/CommandFramer.h"
#include "sim/PseudoTerminal.h"
#include "sim/Request.h"

namespace sim {

class Device {
public:
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    virtual ~Device();

    int ComNumber() const { return comNumber_; }
    // DIR/COMn, the name the console opens.
    std::string PortPath() const { return portPath_; }
    // The pseudo-terminal the port name points to now; empty while unplugged.
    std::string SlavePath() const;

    // Every request received since the last ClearRequests(), oldest first.
    std::vector<Request> Requests() const;
    void ClearRequests();
    // Waits until at least count requests are recorded; false on time-out.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

    // Faults. Each holds until changed; ClearFaults() ends them all (overrides stay).
    void SetSilent(bool silent);                         // record requests, never answer
    void SetReplyDelay(std::chrono::milliseconds delay); // answer only after delay
    void SetHalfLine(bool halfLine);                     // send the first half of each reply
    void FailVideoCommands(int count);         // "ERR\r\n" to the next count "VL_" commands
    void SetGarbageReplies(bool garbage);      // replies become NUL, 8-bit and noise
    void SetIdentity(const std::string& text); // identify with text ("" = own type)
    // Answers the next request of command (text without its line end, or the 9-byte name of a
    // binary packet) only after delay; the replies to later requests go out on time, before it.
    void DelayNextReply(const std::string& command, std::chrono::milliseconds delay);
    // Serves one command after the other: a late reply holds back the replies to the commands
    // asked after it, as the real devices do.
    void SetRepliesInOrder(bool inOrder);
    void ClearFaults();

    // Replies with exactly these bytes (nothing when empty) to the command; command is the text
    // without its line end ("GET_POW_MST"), or the 9-byte name of a binary packet ("GET_SERV:").
    void SetReplyOverride(const std::string& command, const std::string& reply);
    void ClearReplyOverride(const std::string& command);
    void ClearReplyOverrides();

    // How long text without an end waits for more bytes before it is taken as a command.
    void SetIdleGap(std::chrono::milliseconds gap);

    // Unplug closes the pseudo-terminal (the console sees a hang-up) and removes the port name;
    // Plug opens a new one and publishes it under the same name.
    void Unplug();
    void Plug();
    bool IsPlugged() const;

protected:
    Device(std::string portDir, int comNumber, FramerGrammar grammar, std::string identity);

    // The reply to one command (line end removed); called with mutex_ held.
    virtual std::string Respond(const std::string& command, Clock::time_point now) = 0;
    // The identification text, with the identity fault applied; call with mutex_ held.
    const std::string& IdentityText() const;
    // True when bytes are one of the binary packets this device takes by size.
    bool IsBinaryCommand(const std::string& bytes) const { return framer_.IsBinaryPacket(bytes); }

    mutable std::mutex mutex_;

private:
    friend class Simulator;
    struct Output {
        Clock::time_point due;
        std::string bytes;
    };

    // Used by the simulator's poll thread.
    void AttachSimulator(std::function<void()> wake,
                         std::function<void(int, const Request&)> recorder);
    struct PollSet {
        int master = -1;     // -1 while unplugged
        int closeWatch = -1; // see PseudoTerminal::CloseWatch()
        bool wantsWrite = false;
        std::uint64_t generation = 0;
    };
    PollSet PollFds() const;
    void OnReadable(std::uint64_t generation, Clock::time_point now);
    void OnPortClosed(std::uint64_t generation, Clock::time_point now);
    void Service(std::uint64_t generation, Clock::time_point now);
    std::optional<Clock::time_point> NextDeadline() const;

    void HandleCommand(std::string bytes, Clock::time_point now); // mutex_ held
    void FlushOutput(Clock::time_point now);                      // mutex_ held
    std::string Garbage();                                        // mutex_ held
    void Wake() const;

    const std::string portPath_;
    const int comNumber_;
    const std::string identity_;
    PseudoTerminal pty_;
    std::uint64_t generation_ = 0;
    CommandFramer framer_;
    std::deque<Output> output_;
    Clock::time_point exclusiveCheckUntil_{};
    std::vector<Request> requests_;
    mutable std::condition_variable requestAdded_;
    std::map<std::string, std::string> overrides_;

    bool silent_ = false;
    std::chrono::milliseconds delay_{0};
    std::map<std::string, std::chrono::milliseconds> lateOnce_;
    bool inOrder_ = false;
    bool halfLine_ = false;
    int videoErrors_ = 0;
    bool garbage_ = false;
    std::string identityOverride_;
    std::uint32_t noise_ = 12345;

    std::function<void()> wake_;
    std::function<void(int, const Request&)> recorder_;
};

} // namespace sim
