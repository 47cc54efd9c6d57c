/*
 * Collects received bytes in one buffer and cuts commands off its front. Feed() appends and calls
 * TakeOne() until nothing more is complete; what stays waits for further bytes or for Expire(),
 * which hands it over once Deadline() is reached. Binary forms are tested before text because
 * their payload may hold terminator bytes.
 */
#include "sim/CommandFramer.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace sim {

namespace {

struct BinaryForm {
    std::string_view prefix;
    std::size_t size;
};

constexpr std::array<BinaryForm, 5> kBinaryForms{{
    {"SET_SERV:", 138},
    {"SET_WORK:", 138},
    {"GET_SERV:", 9},
    {"GET_WORK:", 10},
    {"GET_RSSI:", 10}, // binary only when byte 9 is 0x00; "GET_RSSI:0" is text
}};

bool CharMatches(char c, char p) {
    // The character tests are undefined for negative values, which a plain char with its high bit
    // set may be.
    const auto u = static_cast<unsigned char>(c);
    if (p == '#')
        return std::isdigit(u) != 0;
    if (p == '%')
        return std::isxdigit(u) != 0;
    return c == p;
}

// True when text is the beginning of something the pattern matches.
bool PrefixOfPattern(std::string_view text, std::string_view pattern) {
    if (text.size() > pattern.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!CharMatches(text[i], pattern[i]))
            return false;
    return true;
}

} // namespace

CommandFramer::CommandFramer(FramerGrammar grammar) : grammar_(std::move(grammar)) {}

bool CommandFramer::MatchesPattern(std::string_view text, std::string_view pattern) {
    return text.size() == pattern.size() && PrefixOfPattern(text, pattern);
}

bool CommandFramer::IsBinaryPacket(std::string_view bytes) const {
    if (!grammar_.binaryPackets || bytes.size() < 9)
        return false;
    for (const auto& form : kBinaryForms)
        if (bytes.substr(0, 9) == form.prefix && bytes.size() == form.size)
            return form.prefix != "GET_RSSI:" || bytes[9] == '\0';
    return false;
}

CommandFramer::Fit CommandFramer::BinaryFit(std::size_t* size) const {
    if (!grammar_.binaryPackets)
        return Fit::None;
    for (const auto& form : kBinaryForms) {
        // Compares just the bytes that are there: "SET_" fits the first form on four bytes and
        // gives Partial, while "SET_SK" fits none and goes on as text.
        const std::size_t n = std::min(buffer_.size(), form.prefix.size());
        if (buffer_.compare(0, n, form.prefix.substr(0, n)) != 0)
            continue;
        if (buffer_.size() < form.prefix.size())
            return Fit::Partial;
        if (form.prefix == "GET_RSSI:") {
            if (buffer_.size() == form.prefix.size())
                return Fit::Partial;
            if (buffer_[9] != '\0')
                return Fit::None;
        }
        *size = form.size;
        return buffer_.size() >= form.size ? Fit::Complete : Fit::Partial;
    }
    return Fit::None;
}

std::string CommandFramer::Take(std::size_t count) {
    std::string command = buffer_.substr(0, count);
    buffer_.erase(0, count);
    return command;
}

std::optional<std::string> CommandFramer::TakeOne() {
    // Line ends left over after a command that was complete without them.
    const std::size_t text = buffer_.find_first_not_of("\r\n");
    // Trimming comes first, or the terminator test below would take a lone "\n" as a command of
    // its own.
    buffer_.erase(0, text == std::string::npos ? buffer_.size() : text);
    if (buffer_.empty())
        return std::nullopt;

    std::size_t size = 0;
    switch (BinaryFit(&size)) {
    case Fit::Complete:
        return Take(size);
    case Fit::Partial:
        return std::nullopt;
    case Fit::None:
        break;
    }

    const std::size_t end = buffer_.find_first_of(grammar_.terminators);
    if (end != std::string::npos)
        return Take(end + 1);

    bool complete = false;
    bool canGrow = false;
    // Goes through the whole table before deciding. With patterns "AB#" and "AB##", the text "AB1"
    // is complete but can still grow, so it stays until another byte comes or Expire() takes it.
    for (const auto& pattern : grammar_.completeCommands) {
        if (MatchesPattern(buffer_, pattern))
            complete = true;
        else if (buffer_.size() < pattern.size() && PrefixOfPattern(buffer_, pattern))
            canGrow = true;
    }
    if (complete && !canGrow)
        return Take(buffer_.size());
    if (buffer_.size() > kMaxCommand)
        return Take(buffer_.size());
    return std::nullopt;
}

std::vector<std::string> CommandFramer::Feed(std::string_view bytes, Clock::time_point now) {
    std::vector<std::string> commands;
    if (bytes.empty())
        return commands;
    buffer_.append(bytes);
    lastByte_ = now;
    while (auto command = TakeOne())
        commands.push_back(std::move(*command));
    return commands;
}

std::optional<Clock::time_point> CommandFramer::Deadline() const {
    if (buffer_.empty())
        return std::nullopt;
    std::size_t size = 0;
    // Text that still begins like a binary packet gets the longer limit too: "GET_" waits 250 ms,
    // not the idle gap.
    const bool binary = BinaryFit(&size) == Fit::Partial;
    return lastByte_ + (binary ? kBinaryIdleLimit : idleGap_);
}

std::optional<std::string> CommandFramer::Expire(Clock::time_point now) {
    const auto deadline = Deadline();
    if (!deadline || now < *deadline)
        return std::nullopt;
    // The form no longer matters here: the whole buffer goes out, even half a binary packet, and
    // the next byte starts afresh.
    return Take(buffer_.size());
}

} // namespace sim
