// Commands that set one field from a single digit: the prefix, then a digit in [low, high].
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace sim {

struct DigitSetting {
    std::string_view prefix; // "SET_ANT:", "WR_GARDINTERV:", ...
    int low;
    int high;
    int* field;
};

// Takes the command when it starts with one of the settings' prefixes: true when the digit was
// stored in that field, false when the argument was refused (field untouched). nullopt when no
// prefix matches.
std::optional<bool> ApplyDigitSetting(std::string_view command,
                                      std::initializer_list<DigitSetting> settings);

} // namespace sim
