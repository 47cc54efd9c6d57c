// One request as a device received it, and the escaping used to show raw bytes as text.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace sim {

using Clock = std::chrono::steady_clock;

struct Request {
    Clock::time_point time; // when the request was complete
    std::string bytes;      // exactly the bytes received, terminator included

    // The bytes escaped as by EscapeBytes().
    std::string Text() const;
};

// Writes \r \n \t \\ as such and every other byte outside 0x20..0x7E as \xHH.
std::string EscapeBytes(std::string_view bytes);

// The inverse of EscapeBytes() (also accepts \0 for a NUL); unknown escapes are kept verbatim.
std::string UnescapeBytes(std::string_view text);

} // namespace sim
