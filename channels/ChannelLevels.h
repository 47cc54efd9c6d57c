#pragma once
// Per-channel signal levels read from the base station on service request: 64 pairs of bytes,
// the first of each pair for the first series, the second for the second. The path profile
// graph draws the two series.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace channels {

inline constexpr int kLevelBytes = 128;
inline constexpr int kLevelChannels = kLevelBytes / 2;

struct ChannelLevelData {
    // ChannelLevels; keeps its contents when a read fails.
    std::array<std::uint8_t, kLevelBytes> ChannelLevels{};

    // Takes reply bytes 9..136; bytes the reply does not hold read as 0.
    void TakeReply(std::span<const std::uint8_t> reply);
    std::uint8_t First(int channel) const { return ChannelLevels[size_t(2 * channel)]; }
    std::uint8_t Second(int channel) const { return ChannelLevels[size_t(2 * channel + 1)]; }
    // The 64 levels of each series as the graph takes them.
    std::vector<double> FirstSeries() const;
    std::vector<double> SecondSeries() const;
};

} // namespace channels
