/*
 * Matches, checks and converts command arguments; the number readers rest on IsDigits, so signs,
 * spaces and empty text are refused.
 */
#include "sim/ArgumentText.h"

#include <cstdio>

namespace sim {

bool SplitPrefix(std::string_view text, std::string_view prefix, std::string* rest) {
    // substr clamps to the text's length, so a text shorter than the prefix simply differs; *rest
    // is then left as it was.
    if (text.substr(0, prefix.size()) != prefix)
        return false;
    if (rest)
        *rest = std::string(text.substr(prefix.size()));
    return true;
}

bool IsDigits(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::optional<long> DigitsValue(std::string_view text, std::size_t maxDigits) {
    if (!IsDigits(text, maxDigits))
        return std::nullopt;
    // Nine digits give at most 999999999, which fits a 32-bit long; a larger maxDigits could
    // overflow it.
    long value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

std::optional<int> SingleDigit(std::string_view text, int low, int high) {
    const auto value = DigitsValue(text, 1);
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return static_cast<int>(*value);
}

bool IsDecimal(std::string_view text) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos)
        return IsDigits(text);
    // Both halves need a digit: "445500.5" passes, "5." and ".5" fail.
    return IsDigits(text.substr(0, dot)) && IsDigits(text.substr(dot + 1));
}

std::optional<std::string> UartSpeedArgument(std::string_view text) {
    if (text == "576000") // the console's form for 57600
        text = "57600";
    if (text != "9600" && text != "19200" && text != "38400" && text != "57600" && text != "115200")
        return std::nullopt;
    return std::string(text);
}

// A minus sign counts towards the width: -5 at width 3 gives "-05".
std::string Padded(long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
    return buffer;
}

} // namespace sim
