#pragma once
// The send-and-retry of every command to the video transmitter (through the base station),
// without widgets, and the texts the frequency changes are made of.

#include "console/Console.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace video {

// A refused command goes out at most this often.
inline constexpr int kVideoAttempts = 3;
inline constexpr int kRetryPauseMs = 100;

// Sends the command with LoggedExchange, and again while the reply contains "ERR", at most
// kVideoAttempts sends. Every send but the
// first is followed by a plain 100 ms sleep, the first too when pauseAfterFirst is set. True
// when a reply without "ERR" came; false at the first exchange that fails (no reply, too long,
// base not connected) and after the third refusal.
bool SendWithRetry(orv::Console& console, std::string_view command, bool pauseAfterFirst);

// The command that sets the working frequency of a list item given in MHz: "VL_SET_FREQ:" +
// the item's text + "000" for a whole number of MHz written in digits ("1350" gives
// "VL_SET_FREQ:1350000"); any other number in whole kHz, rounded to the nearest ("1400,5" and
// "1400.5" give "VL_SET_FREQ:1400500"). nullopt for an empty text (an empty list has nothing to
// send); throws orv::ConversionError for a text that is not a number.
std::optional<std::string> FrequencyCommand(const QString& mhzText);

// The item a random draw r (0..32767) picks among count items: trunc(count × r/32767), the last
// item when that comes to count. count must be at least 1.
int RandomPickIndex(int count, int r);

} // namespace video
