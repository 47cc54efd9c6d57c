#include "extended/Bitrate.h"

#include "protocol/TextHelpers.h"

#include <array>
#include <cmath>

namespace extended {

namespace {

// The order of these tables must match the items of the lists, since callers pass bare indices.
constexpr std::array<long double, 4> kGuardIntervals = {1.0L / 32, 1.0L / 16, 1.0L / 8, 1.0L / 4};
constexpr std::array<long double, 5> kCodeRates = {1.0L / 2, 2.0L / 3, 3.0L / 4, 5.0L / 6,
                                                   7.0L / 8};
constexpr std::array<long double, 3> kBitsPerCarrier = {2, 4, 6};

constexpr long double kOneSeventh = 1.0L / 7;
constexpr long double kOne2048th = 1.0L / 2048;
constexpr long double kOne204th = 1.0L / 204;

template <typename Table> bool InTable(const Table& table, int index) {
    // Also turns away -1, the index of a list with no selection, before it is cast to size_t.
    return index >= 0 && index < static_cast<int>(table.size());
}

// Halves away from zero, in the same precision as the value.
long double RoundTo2(long double x) {
    // 31.668 becomes 3166.8 + 0.5 = 3167.3, is cut to 3167 and gives 31.67.
    const long double shifted = x >= 0 ? x * 100 + 0.5L : x * 100 - 0.5L;
    return std::trunc(shifted) / 100;
}

} // namespace

std::optional<long double> ModulatorBitrate(double bandwidthKHz, int guardInterval, int codeRate,
                                            int constellation) {
    if (!InTable(kGuardIntervals, guardInterval) || !InTable(kCodeRates, codeRate) ||
        !InTable(kBitsPerCarrier, constellation))
        return std::nullopt;
    const long double g = kGuardIntervals[static_cast<size_t>(guardInterval)];
    const long double r = kCodeRates[static_cast<size_t>(codeRate)];
    const long double m = kBitsPerCarrier[static_cast<size_t>(constellation)];
    // Left to right, as the relation is written.
    long double rate = static_cast<long double>(bandwidthKHz) * 0.001L;
    // For 8000 kHz and indices 0, 4, 2 the rate goes from 8 to 9.1429, then 8.8658 after the guard
    // interval, 6.5455 after the carriers, 34.3636 after 6 bits at 7/8, and 31.6684 at the end.
    rate = rate * 8 * kOneSeventh;
    rate = rate / (1 + g);
    rate = rate * 1512 * kOne2048th;
    rate = rate * m * r;
    rate = rate * 188 * kOne204th;
    return rate;
}

std::string BitrateText(double bandwidthKHz, int guardInterval, int codeRate, int constellation) {
    const std::optional<long double> rate =
        ModulatorBitrate(bandwidthKHz, guardInterval, codeRate, constellation);
    if (!rate)
        return {};
    return orv::FormatReal(static_cast<double>(RoundTo2(*rate)));
}

} // namespace extended
