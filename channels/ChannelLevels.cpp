#include "channels/ChannelLevels.h"

namespace channels {

namespace {
constexpr size_t kFirstLevelByte = 9;
} // namespace

void ChannelLevelData::TakeReply(std::span<const std::uint8_t> reply) {
    for (size_t i = 0; i < ChannelLevels.size(); ++i) {
        const size_t at = kFirstLevelByte + i;
        ChannelLevels[i] = at < reply.size() ? reply[at] : 0;
    }
}

void ChannelLevelData::FillProfile() {
    constexpr int kChannels = kLevelBytes / 2;
    for (int i = 0; i < kProfilePoints; ++i) {
        const auto at = static_cast<size_t>(i);
        profile.firstX[at] = i;
        profile.secondX[at] = i;
        profile.firstY[at] = i < kChannels ? First(i) : 0;
        profile.secondY[at] = i < kChannels ? Second(i) : 0;
    }
}

} // namespace channels
