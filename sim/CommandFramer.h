// Cuts the byte stream a device receives into commands.
//
// Rules, checked in this order each time bytes arrive or time passes:
//  1. Binary channel-table packets are recognised by their first nine bytes and taken by their
//     fixed size, whatever the bytes inside or the pauses between chunks ("SET_SERV:" and
//     "SET_WORK:" 138 bytes, "GET_SERV:" 9, "GET_WORK:" 10, "GET_RSSI:" followed by 0x00 10).
//     A packet left incomplete for the binary idle limit (250 ms) is given up as it stands.
//  2. A terminator byte ends a command (always "\n"; the demodulator also ends on "_").
//  3. Text equal to one of the device's complete commands ends at once, unless it could still
//     grow into a longer one. Patterns: '#' is any decimal digit, '%' any hexadecimal digit.
//  4. Anything else (commands with a free-length argument, unknown text) ends when no byte has
//     come for the idle gap (20 ms by default).
//  5. More than 512 bytes without an end are taken as one command.
// A lone line end (left over after a command that was already complete) is dropped.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/Request.h"

namespace sim {

struct FramerGrammar {
    std::vector<std::string> completeCommands; // patterns of commands complete without terminator
    std::string terminators = "\n";
    bool binaryPackets = false;
};

class CommandFramer {
public:
    static constexpr std::size_t kMaxCommand = 512;
    static constexpr std::chrono::milliseconds kBinaryIdleLimit{250};

    explicit CommandFramer(FramerGrammar grammar);

    void SetIdleGap(std::chrono::milliseconds gap) { idleGap_ = gap; }
    std::chrono::milliseconds IdleGap() const { return idleGap_; }

    // Adds received bytes; returns the commands they complete.
    std::vector<std::string> Feed(std::string_view bytes, Clock::time_point now);
    // Returns a command that time has completed, if any.
    std::optional<std::string> Expire(Clock::time_point now);
    // When Expire() should next be called; nullopt when nothing is pending.
    std::optional<Clock::time_point> Deadline() const;
    void Reset() { buffer_.clear(); }

    // True when bytes are a binary packet this framer takes by size.
    bool IsBinaryPacket(std::string_view bytes) const;

    // True when text matches pattern entirely ('#' digit, '%' hex digit, others literal).
    static bool MatchesPattern(std::string_view text, std::string_view pattern);

private:
    enum class Fit { None, Partial, Complete };
    Fit BinaryFit(std::size_t* size) const;
    std::optional<std::string> TakeOne();
    std::string Take(std::size_t count);

    FramerGrammar grammar_;
    std::string buffer_;
    Clock::time_point lastByte_{};
    std::chrono::milliseconds idleGap_{20};
};

} // namespace sim
