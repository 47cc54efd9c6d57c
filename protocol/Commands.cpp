#include "protocol/Commands.h"

#include "protocol/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace orv {

namespace {

// At least three digits for small codes: 7 → "007", 42 → "042", -4 → "00-4", 120 → "120".
std::string ThreeDigits(long long value) {
    const std::string digits = std::to_string(value);
    if (value < 10)
        return "00" + digits;
    if (value < 100)
        return "0" + digits;
    return digits;
}

std::string Join(std::string_view head, std::string_view tail) {
    std::string text(head);
    text += tail;
    return text;
}

std::string Join(std::string_view head, long long value) {
    return Join(head, std::to_string(value));
}

} // namespace

std::string SetPowMst(int level) {
    return Join("SET_POW_MST:", level);
}

std::string SetPowAbn(int level) {
    return Join("SET_POW_ABN:", level);
}

std::string SetRate(int button) {
    static constexpr std::array<std::string_view, 3> kRates = {"SET_RATE:142", "SET_RATE:95",
                                                               "SET_RATE:56"};
    if (button < 1 || button > 3)
        return {};
    return std::string(kRates[static_cast<size_t>(button - 1)]);
}

std::string SetNumAbn(int n) {
    return Join("SET_NUM_ABN:0", n);
}

std::string SetAnt(int antenna) {
    return Join("SET_ANT:", antenna);
}

std::string StateLed(int mode) {
    return Join("STATE_LED:", mode);
}

std::string SetSkp(std::string_view typedText) {
    const int value = TextToInt(typedText);
    if (value >= 11 && value <= 99)
        return Join("SET_SKP:0", typedText);
    if (value >= 101 && value <= 149)
        return Join("SET_SKP:", typedText);
    return std::string(kSetSkpDefault);
}

std::string SetUs(int index) {
    static constexpr std::array<std::string_view, 5> kSpeeds = {
        "SET_US:9600", "SET_US:19200", "SET_US:38400", "SET_US:576000", "SET_US:115200"};
    if (index < 0 || index >= static_cast<int>(kSpeeds.size()))
        return {};
    return std::string(kSpeeds[static_cast<size_t>(index)]);
}

std::string SetId(std::uint32_t lineId) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(lineId));
    return Join("SET_ID:", hex);
}

std::string PrgAbn(int n) {
    return Join("PRG_ABN:0", n);
}

std::string VideoTxGain(bool on) {
    return std::string(on ? kVideoTxGainOn : kVideoTxGainOff);
}

std::string VideoDeltaGain(int levelDb) {
    const long long v = -4LL * levelDb;
    if (v >= 400)
        return "VL_SET_DELTA_GAIN:000";
    return Join("VL_SET_DELTA_GAIN:", ThreeDigits(v));
}

std::string VideoDeltaGainForLevel(double levelDb) {
    const double v = std::trunc(-4.0 * levelDb);
    constexpr double kLimit = 9.0e18;
    const long long code =
        std::isfinite(v) ? static_cast<long long>(std::clamp(v, -kLimit, kLimit)) : 0;
    return Join("VL_SET_DELTA_GAIN:", ThreeDigits(code));
}

std::string VideoInput(int input) {
    return Join("VL_SET_VIN:", input);
}

std::string VideoFreq(std::string_view mhzText) {
    return Join(Join("VL_SET_FREQ:", mhzText), "000");
}

std::string VideoPassword(std::string_view password) {
    return Join("VL_PASW:", password);
}

int GainCode(double gainDb) {
    const double code = std::trunc(gainDb * 4.0);
    if (std::isnan(code))
        return 0;
    if (code >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (code <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(code);
}

std::string SetGainVl(int code) {
    if (code >= 400)
        return std::string(kSetGainVlCap);
    return Join("SET_GAIN_VL:", ThreeDigits(code));
}

std::string WrGardInterv(int index) {
    return Join("WR_GARDINTERV:", index);
}

std::string WrConvCodeRate(int index) {
    return Join("WR_CONVCODERATE:", index);
}

std::string SetConstellation(int index) {
    return Join("CONSTELLATION:", index);
}

std::string SetBandwidth(std::string_view kHzText) {
    return Join("SET_BANDWIDTH:", kHzText);
}

std::string Atsr(double frequencyKHz, std::string_view bandwidthText, int videoStandard) {
    std::string command = Join("ATSR", FormatDecimalDot(frequencyKHz));
    command += ',';
    command += bandwidthText;
    command += ",0,";
    command += std::to_string(videoStandard);
    command += '_';
    return command;
}

std::string Atsp(std::string_view password) {
    std::string command = Join("ATSP", password);
    command += ',';
    command += password;
    command += '_';
    return command;
}

} // namespace orv
