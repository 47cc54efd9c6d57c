/*
 * Unpacks a level reply into interleaved byte pairs and splits these into two series for the
 * graph.
 */
#include "channels/ChannelLevels.h"

namespace channels {

namespace {
constexpr size_t kFirstLevelByte = 9;
} // namespace

void ChannelLevelData::TakeReply(std::span<const std::uint8_t> reply) {
    for (size_t i = 0; i < ChannelLevels.size(); ++i) {
        const size_t at = kFirstLevelByte + i;
        // Each slot is written on every call: an 11-byte reply fills slots 0 and 1 from bytes 9
        // and 10 and clears the rest.
        ChannelLevels[i] = at < reply.size() ? reply[at] : 0;
    }
}

std::vector<double> ChannelLevelData::FirstSeries() const {
    std::vector<double> series;
    for (int channel = 0; channel < kLevelChannels; ++channel)
        series.push_back(First(channel));
    return series;
}

std::vector<double> ChannelLevelData::SecondSeries() const {
    std::vector<double> series;
    for (int channel = 0; channel < kLevelChannels; ++channel)
        series.push_back(Second(channel));
    return series;
}

} // namespace channels
