#include "video/VideoCommand.h"

#include "channels/RandomSource.h"

#include "link/Commands.h"
#include "link/Exchanges.h"
#include "link/Pauses.h"
#include "link/ReplyFields.h"
#include "link/TextHelpers.h"

#include <algorithm>
#include <cmath>

namespace video {

bool SendWithRetry(orv::Console& console, const std::function<std::string()>& command,
                   bool pauseAfterFirst) {
    for (int attempt = 1; attempt <= kVideoAttempts; ++attempt) {
        const orv::Reply reply = orv::LoggedExchange(console, command());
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
    QString text = mhzText;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return orv::VideoFreq(orv::ToCp1251(text));
}

int RandomPickIndex(int count, int r) {
    const long double u = channels::RandomSource::Fraction(r);
    const long double index = std::trunc(static_cast<long double>(count) * u);
    return std::clamp(static_cast<int>(index), 0, count - 1);
}

} // namespace video
