#pragma once
// The text commands the console sends to the base station, the video transmitter behind it,
// a directly connected subscriber modem and the COFDM demodulator. Every command is an 8-bit
// std::string sent bare unless its text ends in "\n". The binary channel-table transfers are
// in protocol/TablePackets.h.

#include "link/QuietLine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// How each device's line is brought back in step after a missing reply: its identification.
// The base station and the subscriber answer "GET_TYPE\n" with "FR_HOPP_MASTER" and
// "FR_HOPP_SLAVE"; either may stand on the base's port (the service terminal opens any).
inline constexpr Resync kModemResync{"GET_TYPE\n", "FR_HOPP_"};
inline constexpr Resync kDemodulatorResync{"ATDR_", "ATDRSHD1"};

// ---- Base station: identification, settings and state requests ----
inline constexpr std::string_view kGetTypeProbe = "GET_TYPE\n"; // identification (base, subscriber)
inline constexpr std::string_view kGetType = "GET_TYPE";        // keep-alive of the poll
inline constexpr std::string_view kGetPowMst = "GET_POW_MST";
inline constexpr std::string_view kGetPowAbn = "GET_POW_ABN";
inline constexpr std::string_view kGetRate = "GET_RATE";
inline constexpr std::string_view kGetSerNumb = "GET_SER_NUMB";
inline constexpr std::string_view kGetVers = "GET_VERS";
inline constexpr std::string_view kGetSkp = "GET_SKP";
inline constexpr std::string_view kGetUs = "GET_US";
inline constexpr std::string_view kGetTemperThreshold = "GET_TEMPER_THRESHOLD";
inline constexpr std::string_view kGetState = "GET_STATE";
inline constexpr std::string_view kGetQvolPack = "GET_QVOL_PACK";
inline constexpr std::string_view kGetTelemetryAbn = "GET_TELEMETRY_ABN";
inline constexpr std::string_view kGetTelemetryBase = "GET_TELEMETRY_BASE";

// ---- Base station: fixed settings and control ----
inline constexpr std::string_view kOnWork = "ON_WORK";
inline constexpr std::string_view kOffWork = "OFF_WORK";
inline constexpr std::string_view kSetCntrlUsb = "SET_CNTRL:USB";
inline constexpr std::string_view kSetTemperThreshold70 = "SET_TEMPER_THRESHOLD:70";
inline constexpr std::string_view kSetSkpDefault = "SET_SKP:050";

// ---- Base station: subscriber binding ----
inline constexpr std::string_view kGetPrgAbn = "GET_PRG_ABN";
inline constexpr std::string_view kEndPrgAbn = "END_PRG_ABN";

// ---- Video transmitter (through the base station) ----
inline constexpr std::string_view kVideoTxGainOn = "VL_SET_TX_GAIN:1";
inline constexpr std::string_view kVideoTxGainOff = "VL_SET_TX_GAIN:0";

// ---- Subscriber modem on its own port ----
inline constexpr std::string_view kGetUsSubscriber = "GET_US:"; // note the colon
inline constexpr std::string_view kGetGainVl = "GET_GAIN_VL";
inline constexpr std::string_view kGetGardInterv = "GET_GARDINTERV";
inline constexpr std::string_view kGetConvCodeRate = "GET_CONVCODERATE";
inline constexpr std::string_view kGetConstellation = "GET_CONSTELLATION";
inline constexpr std::string_view kGetBandwidth = "GET_BANDWIDTH";
inline constexpr std::string_view kVlApplySett = "VL_APPLY_SETT";
inline constexpr std::string_view kSetGainVlCap = "SET_GAIN_VL:320"; // replaces codes of 400 up

// ---- COFDM demodulator ----
inline constexpr std::string_view kAtdr = "ATDR_";
inline constexpr std::string_view kAtgr = "ATGR_";
inline constexpr std::string_view kAtgip = "ATGIP_";

// ---- Offered only by the service terminal ----
inline constexpr std::string_view kSetCntrlMan = "SET_CNTRL:MAN";
inline constexpr std::string_view kGetNumAbn = "GET_NUM_ABN";
inline constexpr std::string_view kGetRssiText = "GET_RSSI:0"; // text form, not the binary one
inline constexpr std::string_view kGetAnt = "GET_ANT";
inline constexpr std::string_view kSetCntrlAntUsb = "SET_CNTRL_ANT:USB";
inline constexpr std::string_view kSetCntrlAntMan = "SET_CNTRL_ANT:MAN";
inline constexpr std::string_view kVlGetFreq = "VL_GET_FREQ";
inline constexpr std::string_view kSndComm = "SND_COMM:$01$01$00$xx";
inline constexpr std::string_view kStSndCom = "ST_SND_COM";

// ---- Builders: base station ----

// "SET_POW_MST:" / "SET_POW_ABN:" + level in decimal.
std::string SetPowMst(int level);
std::string SetPowAbn(int level);

// Data rate of rate button 1..3: "SET_RATE:142", "SET_RATE:95", "SET_RATE:56"; empty for any
// other button number.
std::string SetRate(int button);

// "SET_NUM_ABN:0" + n (n = 1..8 gives "SET_NUM_ABN:01".."SET_NUM_ABN:08").
std::string SetNumAbn(int n);
// "SET_ANT:" + antenna.
std::string SetAnt(int antenna);
// "STATE_LED:" + mode; 0 = indicator LEDs on, 1 = off.
std::string StateLed(int mode);

// SKP command from the operator's text: 11..99 → "SET_SKP:0" + text as typed, 101..149 →
// "SET_SKP:" + text as typed, anything else → "SET_SKP:050". Throws ConversionError when the
// text is not a decimal integer.
std::string SetSkp(std::string_view typedText);

// UART1 speed of list item 0..4 ("9600", "19200", "38400", "57600", "115200"). The item "57600"
// sends "SET_US:576000": the devices expect that form. Empty for any other index.
std::string SetUs(int index);

// "SET_ID:" + 8 upper-case hexadecimal digits with leading zeros.
std::string SetId(std::uint32_t lineId);

// "PRG_ABN:0" + n.
std::string PrgAbn(int n);

// ---- Builders: video transmitter ----

// "VL_SET_TX_GAIN:1" or "VL_SET_TX_GAIN:0".
std::string VideoTxGain(bool on);

// Attenuation for an output level in whole dB (0, -3, ... -30), as RF On re-sends it:
// v = -4 × level; below 10 → "00" + v, 10..99 → "0" + v, 100..399 → v, 400 and more → "000".
std::string VideoDeltaGain(int levelDb);
// The same for a level taken as a real number, as the level list sends it: v = -4 × level
// truncated toward zero, written with at least three digits (no upper cap).
std::string VideoDeltaGainForLevel(double levelDb);

// "VL_SET_VIN:" + input; 0 automatic, 1 CVBS, 2 HDMI.
std::string VideoInput(int input);

// "VL_SET_FREQ:" + MHz text as listed + "000" (the item "1400" gives "VL_SET_FREQ:1400000").
std::string VideoFreq(std::string_view mhzText);

// "VL_PASW:" + the six-digit password as typed.
std::string VideoPassword(std::string_view password);

// ---- Builders: subscriber modem ----

// Modulator gain code in quarter decibels for a gain in dB: 4 × dB truncated toward zero,
// saturated at the int range.
int GainCode(double gainDb);
// "SET_GAIN_VL:" + code: below 10 → "00" + code (negative codes too: -4 gives "00-4"),
// 10..99 → "0" + code, 100..399 → code, 400 and more → the fixed "SET_GAIN_VL:320".
std::string SetGainVl(int code);
// "WR_GARDINTERV:" + guard interval index.
std::string WrGardInterv(int index);
// "WR_CONVCODERATE:" + code rate index.
std::string WrConvCodeRate(int index);
// "CONSTELLATION:" + constellation index (this setter has no prefix).
std::string SetConstellation(int index);
// "SET_BANDWIDTH:" + bandwidth text (kHz) as typed.
std::string SetBandwidth(std::string_view kHzText);

// ---- Builders: COFDM demodulator ----

// "ATSR" F "," B ",0," V "_": F the receive frequency in kHz written with a dot and no trailing
// zeros, B the bandwidth text as typed, V the video standard (0 PAL, 1 NTSC).
std::string Atsr(double frequencyKHz, std::string_view bandwidthText, int videoStandard);
// "ATSP" P "," P "_".
std::string Atsp(std::string_view password);

} // namespace orv
