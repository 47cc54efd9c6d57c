// Small checks on the argument texts of device commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sim {

// True when text starts with prefix; *rest gets what follows.
bool SplitPrefix(std::string_view text, std::string_view prefix, std::string* rest = nullptr);
// True when text is 1..maxDigits decimal digits.
bool IsDigits(std::string_view text, std::size_t maxDigits = 9);
// The value of 1..maxDigits decimal digits, or nullopt.
std::optional<long> DigitsValue(std::string_view text, std::size_t maxDigits = 9);
// The value of a one-digit text within [low, high], or nullopt.
std::optional<int> SingleDigit(std::string_view text, int low, int high);
// Decimal text with an optional "." part ("445000", "445500.5").
bool IsDecimal(std::string_view text);
// The serial speed a "SET_US:" argument names ("9600" .. "115200"; the console's "576000"
// means 57600), or nullopt.
std::optional<std::string> UartSpeedArgument(std::string_view text);
// Zero-padded decimal of value, at least width characters.
std::string Padded(long value, int width);

} // namespace sim
