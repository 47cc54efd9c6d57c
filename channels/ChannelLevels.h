#pragma once
// Per-channel signal levels read from the base station on service request, and the two
// 512-point series of the path profile graph made from them.

#include <array>
#include <cstdint>
#include <span>

namespace channels {

inline constexpr int kLevelBytes = 128;
inline constexpr int kProfilePoints = 512;

struct ProfileSeries {
    std::array<double, kProfilePoints> firstX{};
    std::array<double, kProfilePoints> firstY{};
    std::array<double, kProfilePoints> secondX{};
    std::array<double, kProfilePoints> secondY{};
};

struct ChannelLevelData {
    // ChannelLevels: 64 pairs, the first byte of each pair for the first series, the second
    // for the second. Keeps its contents when a read fails.
    std::array<std::uint8_t, kLevelBytes> ChannelLevels{};
    ProfileSeries profile;

    // Takes reply bytes 9..136; bytes the reply does not hold read as 0.
    void TakeReply(std::span<const std::uint8_t> reply);
    std::uint8_t First(int channel) const { return ChannelLevels[2 * channel]; }
    std::uint8_t Second(int channel) const { return ChannelLevels[2 * channel + 1]; }
    // Both curves: x = 0..511, y = the series' level for 0..63 and 0 beyond.
    void FillProfile();
};

} // namespace channels
