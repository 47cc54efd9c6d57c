#include "video/VideoCommand.h"

#include "channels/RandomSource.h"

#include "console/LoggedExchanges.h"
#include "link/Pauses.h"
#include "protocol/Commands.h"
#include "protocol/ReplyFields.h"
#include "protocol/TextHelpers.h"

#include <algorithm>
#include <cmath>

namespace video {

bool SendWithRetry(orv::Console& console, std::string_view command, bool pauseAfterFirst) {
    for (int attempt = 1; attempt <= kVideoAttempts; ++attempt) {
        const orv::Reply reply = orv::LoggedExchange(console, command);
        if (attempt > 1 || pauseAfterFirst)
            orv::SleepMs(kRetryPauseMs);
        if (!reply.Ok())
            return false;
        if (!orv::Contains(reply.text, orv::kVideoRefusal))
            return true;
    }
    return false;
}

std::optional<std::string> FrequencyCommand(const QString& mhzText) {
    if (mhzText.trimmed().isEmpty())
        return std::nullopt;
    // A whole number of MHz goes out as typed, followed by "000".
    const bool digitsOnly = std::all_of(mhzText.begin(), mhzText.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (digitsOnly)
        return orv::VideoFreq(orv::ToCp1251(mhzText));
    // Anything else is read as a number of MHz and sent in whole kHz, the nearest one.
    const double khz = std::round(orv::ParseDecimal(mhzText) * 1000.0);
    // The bound keeps the cast to long long in range.
    if (!std::isfinite(khz) || std::fabs(khz) > 1e15)
        throw orv::ConversionError("'" + orv::ToCp1251(mhzText) + "' is not a valid frequency");
    return "VL_SET_FREQ:" + std::to_string(static_cast<long long>(khz));
}

int RandomPickIndex(int count, int r) {
    const long double u = channels::RandomSource::Fraction(r);
    // For five items, r = 16384 gives 2.5 and so index 2; r = 32767 gives 5, which the clamp turns
    // into 4.
    const long double index = std::trunc(static_cast<long double>(count) * u);
    return std::clamp(static_cast<int>(index), 0, count - 1);
}

} // namespace video
