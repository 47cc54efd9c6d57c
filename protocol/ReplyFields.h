#pragma once
// The fields the console cuts out of device replies. A field is found by its marker (first
// occurrence, case-sensitive) and is either a fixed number of characters after it or the text
// up to a second marker. A missing marker is not detected: it gives a shifted or empty field,
// and a field that must be a number then throws ConversionError.

#include "link/ReplyMatch.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv {

// ---- Identification and acknowledgement texts ----
inline constexpr std::string_view kBaseIdentity = "FR_HOPP_MASTER";
inline constexpr std::string_view kSubscriberIdentity = "FR_HOPP_SLAVE";
inline constexpr std::string_view kDemodulatorIdentity = "ATDRSHD1";
inline constexpr std::string_view kBindingDone = "END,OK";
inline constexpr std::string_view kVideoRefusal = "ERR";

// ---- Markers ----
inline constexpr std::string_view kMstPowMarker = "MST POW:";
inline constexpr std::string_view kAbnPowMarker = "ABN POW:";
inline constexpr std::string_view kBaseValueMarker = "MST:";       // GET_SKP, GET_US
inline constexpr std::string_view kSubscriberValueMarker = "SLV:"; // GET_US: of a subscriber
inline constexpr std::string_view kRateMarker = "RATE:";
inline constexpr std::string_view kNumberMarker = "NUM:";
inline constexpr std::string_view kVersionMarker = "Vers:";
inline constexpr std::string_view kTemperThresholdMarker = "TEMPER_THRESHOLD:";
inline constexpr std::string_view kGainMarker = "GAIN:";
inline constexpr std::string_view kGuardIntervalMarker = "GARDINTERV:";
inline constexpr std::string_view kCodeRateMarker = "CONVCODERATE:";
inline constexpr std::string_view kConstellationMarker = "CONSTELLATION:";
inline constexpr std::string_view kBandwidthMarker = "BANDWIDTH:";
inline constexpr std::string_view kAtgrMarker = "ATGR";
inline constexpr std::string_view kAtgipMarker = "ATGIP";
inline constexpr std::string_view kAbnVpowMarker = "ABN Vpow:";
inline constexpr std::string_view kMstVpowMarker = "MST Vpow:";

// ---- The two extraction rules ----

// width characters after marker: SubText(reply, TextPos(marker) + length of marker, width).
// A missing marker takes them from the position equal to the marker's length.
std::string FieldAfter(std::string_view reply, std::string_view marker, int width);
// Text between two markers: from after first, TextPos(second) − TextPos(first) − length of
// first characters; empty when that count is 0 or less.
std::string FieldBetween(std::string_view reply, std::string_view first, std::string_view second);
// Text after marker up to the first "\r" of the reply.
std::string TextAfterToCr(std::string_view reply, std::string_view marker);

// ---- Base station at connection ----

// Power level: the one character after marker (kMstPowMarker or kAbnPowMarker) as an integer.
int PowerLevel(std::string_view reply, std::string_view marker);
// Rate button of a GET_RATE reply: "RATE:142" → 1, "RATE:95" → 2, "RATE:56" → 3, tested in this
// order; 0 when none is present.
int RateButton(std::string_view reply);
// Base serial number: the 8 characters after "NUM:".
std::string SerialNumber(std::string_view reply);
// Subscriber serial number: the 7 characters after "NUM:".
std::string SubscriberSerialNumber(std::string_view reply);
// Firmware version text: the 3 characters after "Vers:".
std::string FirmwareText(std::string_view reply);

// Band edges of a version reply as sent (kHz): min between "FMIN:" and "FMAX:", max from
// "FMAX:" up to the first "\r".
struct BandTexts {
    std::string min;
    std::string max;
};
BandTexts BandKHzTexts(std::string_view reply);
// The same converted with ParseDecimal and scaled by 0.001 (MHz); min is converted first.
struct Band {
    double minMHz = 0.0;
    double maxMHz = 0.0;
};
Band BandMHz(std::string_view reply);

// SKP value of a GET_SKP reply: the text after "MST:" up to "\r" as an integer.
int SkpValue(std::string_view reply);
// List index of a UART speed text: "9600" → 0, "19200" → 1, "38400" → 2, "57600" → 3,
// "115200" → 4 by exact comparison; -1 for any other text.
int UartSpeedIndex(std::string_view speedText);
// A GET_TEMPER_THRESHOLD reply whose value starts with 0 ("TEMPER_THRESHOLD:0").
bool NeedsTemperThreshold(std::string_view reply);

// ---- Status poll ----

// The first state word a GET_STATE reply contains, in this order of testing.
enum class BaseState {
    Unknown,               // none of the words
    Off,                   // "MST_OFF"
    CallingSubscriber,     // "MST_CALL_AB"
    ProgrammingSubscriber, // "MST_PRG_ABN"
    MemoryError,           // "MST_ERR_CRC"
    NotTuned,              // "MST_NOT_TUN"
    HighVoltage,           // "MST_HIGH_VOLT"
    On,                    // "MST_ON"
};
BaseState StateWord(std::string_view reply);

// A state bit of the quality reply: "MUS 0" / "MUS 1" (tested in that order), or neither.
enum class BitReport { Missing, Zero, One };

// Fields of a GET_QVOL_PACK reply, unconverted so that the caller converts them in the order
// it shows them.
struct QualityReply {
    std::string transmitted;    // W, between "TRx:" and " Rx:"
    std::string received;       // R, between " Rx:" and " MRSSI="
    std::string baseRssi;       // 3 characters after "MRSSI="
    std::string subscriberRssi; // 3 characters after "ARSSI="
    BitReport mus = BitReport::Missing;
    BitReport aus = BitReport::Missing;
};
// Empty unless all six markers "TRx:", "Rx:", "MRSSI=", "ARSSI=", "MUS", "AUS" are present.
std::optional<QualityReply> ParseQualityReply(std::string_view reply);

// Telemetry replies (voltageMarker kAbnVpowMarker or kMstVpowMarker): usable when both the
// voltage marker and "; Temper:" are present.
bool HasTelemetry(std::string_view reply, std::string_view voltageMarker);
// Supply voltage in tenths of a volt: the integer between voltageMarker and "; Temper:".
int TelemetryVoltage(std::string_view reply, std::string_view voltageMarker);
// Temperature: the three characters after "; Temper:" as an integer.
int Temperature(std::string_view reply);
// Video telemetry of a subscriber (firmware 4 on): the reply from the position of " S:" (the
// marker included) up to, not including, the first "\r".
std::string VideoTelemetryText(std::string_view reply);
// Indicator LED mode: the one character after " L:" as an integer (0 on, 1 off).
int SubscriberLedMode(std::string_view reply);
// Video input: the one character after " VLINP:" as an integer (0 auto, 1 CVBS, 2 HDMI,
// 3 no input).
int SubscriberVideoInput(std::string_view reply);

// ---- Subscriber modem on its own port ----

// Modulator gain in dB: the 3 characters after "GAIN:" with ParseDecimal, × 0.25.
double ModulatorGainDb(std::string_view reply);
// Guard interval, code rate and constellation indices: one character after "GARDINTERV:",
// "CONVCODERATE:", "CONSTELLATION:" as an integer.
int GuardIntervalIndex(std::string_view reply);
int CodeRateIndex(std::string_view reply);
int ConstellationIndex(std::string_view reply);
// Channel bandwidth text (kHz): the 4 characters after "BANDWIDTH:".
std::string BandwidthText(std::string_view reply);

// ---- COFDM demodulator ----
// An ATGR reply: "ATGR" F "," B "," X ",aes:" A ",cvbs:" C " OK".

// Receive frequency in Hz: the text between "ATGR" and the first "," with ParseDecimal, × 1000.
double DemodFrequencyHz(std::string_view reply);
// Bandwidth in Hz: the text from after the first "," up to the next "," with ParseDecimal,
// × 1000. Throws std::out_of_range when no comma follows.
double DemodBandwidthHz(std::string_view reply);
// The third field: from after the second "," up to the next ","; std::out_of_range when the
// reply ends before either comma.
std::string DemodThirdField(std::string_view reply);
// The texts between ",aes:" and ",cvbs:", and between ",cvbs:" and " OK".
std::string DemodAesText(std::string_view reply);
std::string DemodCvbsText(std::string_view reply);
// Video standard list index of a cvbs text: "0" → 0 (PAL), "1" → 1 (NTSC), else -1.
int VideoStandardIndex(std::string_view cvbsText);
// The address text of an ATGIP reply: between "ATGIP" and " OK".
std::string DemodIpText(std::string_view reply);

} // namespace orv
