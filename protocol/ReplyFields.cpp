/*
 * Cuts values out of the text replies of the base station, the subscriber and the demodulator.
 * FieldAfter and FieldBetween do the cutting with the 1-based positions that TextPos and SubText
 * share, while CommaField scans 0-based for demodulator fields that have no marker of their own.
 * The small functions on top of them add a marker and, for numbers, a conversion, so a bad number
 * surfaces as ConversionError from TextToInt or ParseDecimal. No state is kept between calls.
 */
#include "protocol/ReplyFields.h"

#include "protocol/TextHelpers.h"

#include <array>
#include <stdexcept>

namespace orv {

namespace {

// An int like TextPos, so that the count in FieldBetween can go negative, which SubText turns into
// empty text.
int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

BitReport Bit(std::string_view reply, std::string_view zero, std::string_view one) {
    // Zero wins when the reply holds both texts.
    if (Contains(reply, zero))
        return BitReport::Zero;
    if (Contains(reply, one))
        return BitReport::One;
    return BitReport::Missing;
}

// 0-based index of the first comma at or after from; throws when the reply ends first.
size_t CommaFrom(std::string_view reply, size_t from) {
    const size_t at = from <= reply.size() ? reply.find(',', from) : std::string_view::npos;
    if (at == std::string_view::npos)
        throw std::out_of_range("Reply ends before the expected comma");
    return at;
}

// The n-th comma-separated field after the first comma (n = 1: bandwidth, 2: third field).
// The scan starts after the first comma, or at the start when there is none.
std::string CommaField(std::string_view reply, int n) {
    // TextPos counts from 1, so the comma's position is already the 0-based index behind it. In
    // "ATGR650000,8000,1,aes:" the comma is at index 10, start is 11 and the comma at 15 closes
    // "8000"; for n = 2 the scan goes on from 16 and yields "1".
    size_t start = static_cast<size_t>(TextPos(",", reply)); // 0-based index after the comma
    size_t end = CommaFrom(reply, start);
    for (int i = 1; i < n; ++i) {
        start = end + 1;
        end = CommaFrom(reply, start);
    }
    return std::string(reply.substr(start, end - start));
}

} // namespace

std::string FieldAfter(std::string_view reply, std::string_view marker, int width) {
    // The sum is the 1-based position of the first character behind the marker: 1 + 8 = 9 in "MST
    // POW:3". A reply that ends early gives a shorter or empty field, not an exception.
    return SubText(reply, TextPos(marker, reply) + Length(marker), width);
}

std::string FieldBetween(std::string_view reply, std::string_view first, std::string_view second) {
    const int from = TextPos(first, reply);
    // Both markers are searched from the start of the reply, so a second marker that is missing or
    // stands before the first makes the count negative and the result empty. In
    // "FMIN:300000FMAX:700000\r" the first edge starts at 1 + 5 = 6 and has 12 - 1 - 5 = 6
    // characters.
    return SubText(reply, from + Length(first), TextPos(second, reply) - from - Length(first));
}

// A "\r" ahead of the marker ends the field too early and leaves it empty.
std::string TextAfterToCr(std::string_view reply, std::string_view marker) {
    return FieldBetween(reply, marker, "\r");
}

int PowerLevel(std::string_view reply, std::string_view marker) {
    return TextToInt(FieldAfter(reply, marker, 1));
}

int RateButton(std::string_view reply) {
    if (Contains(reply, "RATE:142"))
        return 1;
    if (Contains(reply, "RATE:95"))
        return 2;
    if (Contains(reply, "RATE:56"))
        return 3;
    return 0;
}

std::string SerialNumber(std::string_view reply) {
    return FieldAfter(reply, kNumberMarker, 8);
}

std::string SubscriberSerialNumber(std::string_view reply) {
    return FieldAfter(reply, kNumberMarker, 7);
}

std::string FirmwareText(std::string_view reply) {
    return FieldAfter(reply, kVersionMarker, 3);
}

BandTexts BandKHzTexts(std::string_view reply) {
    return {FieldBetween(reply, "FMIN:", "FMAX:"), FieldBetween(reply, "FMAX:", "\r")};
}

Band BandMHz(std::string_view reply) {
    // An empty edge becomes 0.0 instead of throwing, because ParseDecimal accepts empty text; a
    // reply without "\r" therefore gives maxMHz = 0.
    const BandTexts texts = BandKHzTexts(reply);
    Band band;
    band.minMHz = ParseDecimal(texts.min) * 0.001;
    band.maxMHz = ParseDecimal(texts.max) * 0.001;
    return band;
}

int SkpValue(std::string_view reply) {
    return TextToInt(TextAfterToCr(reply, kBaseValueMarker));
}

int UartSpeedIndex(std::string_view speedText) {
    static constexpr std::array<std::string_view, 5> kSpeeds = {"9600", "19200", "38400", "57600",
                                                                "115200"};
    for (size_t i = 0; i < kSpeeds.size(); ++i) {
        if (speedText == kSpeeds[i])
            return static_cast<int>(i);
    }
    return -1;
}

bool NeedsTemperThreshold(std::string_view reply) {
    return Contains(reply, "TEMPER_THRESHOLD:0");
}

BaseState StateWord(std::string_view reply) {
    struct Word {
        std::string_view text;
        BaseState state;
    };
    static constexpr std::array<Word, 7> kWords = {{
        {"MST_OFF", BaseState::Off},
        {"MST_CALL_AB", BaseState::CallingSubscriber},
        {"MST_PRG_ABN", BaseState::ProgrammingSubscriber},
        {"MST_ERR_CRC", BaseState::MemoryError},
        {"MST_NOT_TUN", BaseState::NotTuned},
        {"MST_HIGH_VOLT", BaseState::HighVoltage},
        {"MST_ON", BaseState::On},
    }};
    // The table's order decides, not the position in the reply: one that holds both "MST_ON" and
    // "MST_OFF" reports Off.
    for (const Word& word : kWords) {
        if (Contains(reply, word.text))
            return word.state;
    }
    return BaseState::Unknown;
}

std::optional<QualityReply> ParseQualityReply(std::string_view reply) {
    // Only presence is tested. A returned reply can still hold empty or non-numeric fields, which
    // fail later when the caller converts them.
    for (const std::string_view marker : {"TRx:", "Rx:", "MRSSI=", "ARSSI=", "MUS", "AUS"}) {
        if (!Contains(reply, marker))
            return std::nullopt;
    }
    QualityReply fields;
    // The leading space in " Rx:" matters: a bare "Rx:" would be found inside "TRx:" first and
    // leave this field empty.
    fields.transmitted = FieldBetween(reply, "TRx:", " Rx:");
    fields.received = FieldBetween(reply, " Rx:", " MRSSI=");
    fields.baseRssi = FieldAfter(reply, "MRSSI=", 3);
    fields.subscriberRssi = FieldAfter(reply, "ARSSI=", 3);
    fields.mus = Bit(reply, "MUS 0", "MUS 1");
    fields.aus = Bit(reply, "AUS 0", "AUS 1");
    return fields;
}

bool HasTelemetry(std::string_view reply, std::string_view voltageMarker) {
    return Contains(reply, voltageMarker) && Contains(reply, "; Temper:");
}

// Test HasTelemetry first. "ABN Vpow:124; Temper:" gives 124, which is 12.4 V.
int TelemetryVoltage(std::string_view reply, std::string_view voltageMarker) {
    return TextToInt(FieldBetween(reply, voltageMarker, "; Temper:"));
}

// TextToInt skips leading blanks but refuses trailing ones, so " 25" and "-05" convert while "25 "
// throws.
int Temperature(std::string_view reply) {
    return TextToInt(FieldAfter(reply, "; Temper:", 3));
}

std::string VideoTelemetryText(std::string_view reply) {
    // The marker's length is not added here, which is what keeps " S:" in the result.
    const int from = TextPos(" S:", reply);
    return SubText(reply, from, TextPos("\r", reply) - from);
}

int SubscriberLedMode(std::string_view reply) {
    return TextToInt(FieldAfter(reply, " L:", 1));
}

int SubscriberVideoInput(std::string_view reply) {
    return TextToInt(FieldAfter(reply, " VLINP:", 1));
}

// "040" gives 40 × 0.25 = 10 dB.
double ModulatorGainDb(std::string_view reply) {
    return ParseDecimal(FieldAfter(reply, kGainMarker, 3)) * 0.25;
}

int GuardIntervalIndex(std::string_view reply) {
    return TextToInt(FieldAfter(reply, kGuardIntervalMarker, 1));
}

int CodeRateIndex(std::string_view reply) {
    return TextToInt(FieldAfter(reply, kCodeRateMarker, 1));
}

int ConstellationIndex(std::string_view reply) {
    return TextToInt(FieldAfter(reply, kConstellationMarker, 1));
}

std::string BandwidthText(std::string_view reply) {
    return FieldAfter(reply, kBandwidthMarker, 4);
}

double DemodFrequencyHz(std::string_view reply) {
    return ParseDecimal(FieldBetween(reply, kAtgrMarker, ",")) * 1000.0;
}

// A missing comma throws std::out_of_range and a bad number ConversionError, so a caller has to
// expect both.
double DemodBandwidthHz(std::string_view reply) {
    return ParseDecimal(CommaField(reply, 1)) * 1000.0;
}

std::string DemodThirdField(std::string_view reply) {
    return CommaField(reply, 2);
}

std::string DemodAesText(std::string_view reply) {
    return FieldBetween(reply, ",aes:", ",cvbs:");
}

std::string DemodCvbsText(std::string_view reply) {
    return FieldBetween(reply, ",cvbs:", " OK");
}

int VideoStandardIndex(std::string_view cvbsText) {
    if (cvbsText == "0")
        return 0;
    if (cvbsText == "1")
        return 1;
    return -1;
}

std::string DemodIpText(std::string_view reply) {
    return FieldBetween(reply, kAtgipMarker, " OK");
}

} // namespace orv
