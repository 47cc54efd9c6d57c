/*
 * Tries the settings in order and stores a range-checked digit through the first matching entry's
 * pointer; later entries are then not tried, even if the digit is refused.
 */
#include "sim/DigitSetting.h"

#include "sim/ArgumentText.h"

namespace sim {

std::optional<bool> ApplyDigitSetting(std::string_view command,
                                      std::initializer_list<DigitSetting> settings) {
    for (const DigitSetting& setting : settings) {
        std::string arg;
        if (!SplitPrefix(command, setting.prefix, &arg))
            continue;
        const auto value = SingleDigit(arg, setting.low, setting.high);
        if (!value)
            return false;
        *setting.field = *value;
        return true;
    }
    return std::nullopt;
}

} // namespace sim
