#pragma once
// The send-and-retry of every command to the video transmitter (through the base station),
// without widgets, and the texts the frequency changes are made of.

#include "link/Console.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace video {

// A refused command goes out at most this often.
inline constexpr int kVideoAttempts = 3;
inline constexpr int kRetryPauseMs = 100;

// Sends the command with LoggedExchange, and again while the reply contains "ERR", at most
// kVideoAttempts sends; command() builds the text anew before each send. Every send but the
// first is followed by a plain 100 ms sleep, the first too when pauseAfterFirst is set. True
// when a reply without "ERR" came; false at the first exchange that fails (no reply, too long,
// base not connected) and after the third refusal.
bool SendWithRetry(orv::Console& console, const std::function<std::string()>& command,
                   bool pauseAfterFirst);

// "VL_SET_FREQ:" + the MHz text of the list + "000", with "." as the decimal point of a
// fractional frequency whatever separator the list holds; nullopt for an empty text (an empty
// list has nothing to send).
std::optional<std::string> FrequencyCommand(const QString& mhzText);

// The item a random draw r (0..32767) picks among count items: trunc(count × r/32767), the last
// item when that comes to count. count must be at least 1.
int RandomPickIndex(int count, int r);

} // namespace video
