/*
 * Plays a base station on a port: it keeps the station's settings and state in fields and answers
 * each command from them. Grammar tells the Device base which commands are complete without a line
 * end, taking them from Protocol's table; Respond looks a whole command up in the same table, or
 * passes a binary one to RespondBinary. The replies use the fields directly, while the public
 * setters and getters reach the same fields under mutex_. Whatever depends on time, such as the
 * call phase and binding, is worked out from the now passed in, without timers.
 */
#include "sim/BaseStation.h"

#include "sim/ArgumentText.h"
#include "sim/LockedAccessors.h"

namespace sim {

namespace {

const char* const kOk = "OK\r\n";
const char* const kErr = "ERR\r\n";

// The packet count QualityLine reports for a rate while transmitting. 251 stands for a rate not
// listed, and QualityLine also tests for it to leave that figure unvaried.
int NominalPackets(int rate) {
    switch (rate) {
    case 142:
        return 91;
    case 95:
        return 65;
    case 56:
        return 41;
    default:
        return 251;
    }
}

void AppendChannels(std::string* out, const ChannelRow& row) {
    // High byte first, the order ChannelsFrom reads back: 0x1234 goes out as 0x12, 0x34.
    for (std::uint16_t channel : row) {
        *out += static_cast<char>(channel >> 8);
        *out += static_cast<char>(channel & 0xFF);
    }
}

// Reads 2 * row.size() bytes from offset on without checking the length, so the caller must pass a
// packet that holds them.
ChannelRow ChannelsFrom(const std::string& bytes, std::size_t offset) {
    ChannelRow row{};
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Where char is signed, a byte of 0x80 or more would turn negative without the cast and
        // spoil the upper bits; with it, 0x01 and 0xF4 give 500.
        const auto high = static_cast<unsigned char>(bytes[offset + 2 * i]);
        const auto low = static_cast<unsigned char>(bytes[offset + 2 * i + 1]);
        row[i] = static_cast<std::uint16_t>(high << 8 | low);
    }
    return row;
}

// A setting taken from a single digit in [low, high]: stored, or refused with the field as it
// was.
std::string StoreDigit(const std::string& arg, int low, int high, int& field) {
    const auto value = SingleDigit(arg, low, high);
    if (!value)
        return kErr;
    field = *value;
    return kOk;
}

// A control mode: "USB" or "MAN".
std::string StoreMode(const std::string& arg, std::string& field) {
    // The comparison is exact: lower case or a trailing character is refused and the field keeps
    // its mode.
    if (arg != "USB" && arg != "MAN")
        return kErr;
    field = arg;
    return kOk;
}

} // namespace

// Grammar is called before any field of this class is built, so it must depend on nothing but the
// static command table.
BaseStation::BaseStation(std::string portDir, int comNumber)
    : Device(std::move(portDir), comNumber, Grammar(), "FR_HOPP_MASTER") {
    // A repeatable pattern between 80 and 119: channel 5 gets 115 (35 % 40 is 35) and channel 6
    // gets 82 (42 % 40 is 2).
    for (std::size_t i = 0; i < levels_.size(); ++i)
        levels_[i] = static_cast<std::uint8_t>(80 + (i * 7) % 40);
}

// Single fields go through these macros. Setters that change two fields are written out below, so
// that both change under one lock and a reader holding it never meets a half-changed pair.
SIM_LOCKED_ACCESSORS(BaseStation, int, Firmware, firmware_)
SIM_LOCKED_GETTER(BaseStation, std::string, BandMin, fmin_)
SIM_LOCKED_GETTER(BaseStation, std::string, BandMax, fmax_)
SIM_LOCKED_ACCESSORS(BaseStation, const std::string&, SerialNumber, serial_)
SIM_LOCKED_GETTER(BaseStation, int, BasePower, basePower_)
SIM_LOCKED_GETTER(BaseStation, int, SubscriberPower, subscriberPower_)
SIM_LOCKED_ACCESSORS(BaseStation, int, Rate, rate_)
SIM_LOCKED_ACCESSORS(BaseStation, int, Skp, skp_)
SIM_LOCKED_ACCESSORS(BaseStation, const std::string&, UartSpeed, uartSpeed_)
SIM_LOCKED_ACCESSORS(BaseStation, const std::string&, TemperatureThreshold, threshold_)
SIM_LOCKED_GETTER(BaseStation, int, ActiveSubscriber, activeSubscriber_)
SIM_LOCKED_GETTER(BaseStation, int, Antenna, antenna_)
SIM_LOCKED_GETTER(BaseStation, std::string, ControlMode, controlMode_)
SIM_LOCKED_GETTER(BaseStation, std::string, LineId, lineId_)
SIM_LOCKED_ACCESSORS(BaseStation, const std::string&, StateWord, state_)
SIM_LOCKED_GETTER(BaseStation, int, BoundSubscriber, boundSubscriber_)
SIM_LOCKED_ACCESSORS(BaseStation, int, LedMode, ledMode_)
SIM_LOCKED_ACCESSORS(BaseStation, int, VideoInput, videoInput_)
SIM_LOCKED_GETTER(BaseStation, bool, VideoOutputOn, videoOn_)
SIM_LOCKED_GETTER(BaseStation, int, VideoAttenuation, attenuation_)
SIM_LOCKED_GETTER(BaseStation, long, VideoFrequencyKhz, videoFrequency_)
SIM_LOCKED_GETTER(BaseStation, std::string, VideoPassword, videoPassword_)
SIM_LOCKED_SETTER(BaseStation, SetBindingDelay, std::chrono::milliseconds, bindingDelay_)
SIM_LOCKED_SETTER(BaseStation, SetCallDuration, std::chrono::milliseconds, callDuration_)
SIM_LOCKED_SETTER(BaseStation, SetVideoTelemetryText, const std::string&, videoText_)

void BaseStation::SetBand(const std::string& fminKhz, const std::string& fmaxKhz) {
    std::lock_guard lock(mutex_);
    fmin_ = fminKhz;
    fmax_ = fmaxKhz;
}

void BaseStation::SetPowerLevels(int base, int subscriber) {
    std::lock_guard lock(mutex_);
    basePower_ = base;
    subscriberPower_ = subscriber;
}

// The call phase is never stored: state_ becomes "MST_ON" at once, and this reports "MST_CALL_AB"
// until callDuration_ has passed since onSince_. With a duration of 3 s, a question after 2 s gets
// the call state and one after 3 s gets "MST_ON". It takes no lock, so the caller has to hold
// mutex_.
std::string BaseStation::EffectiveState(Clock::time_point now) const {
    if (state_ == "MST_ON" && now - onSince_ < callDuration_)
        return "MST_CALL_AB";
    return state_;
}

void BaseStation::SetPacketCounts(int tx, int rx) {
    std::lock_guard lock(mutex_);
    // A negative count means "not fixed": QualityLine then works that figure out from the rate.
    // The two are independent, so one may be fixed and the other computed.
    fixedTx_ = tx;
    fixedRx_ = rx;
}

void BaseStation::SetPacketVariation(int spread) {
    std::lock_guard lock(mutex_);
    // Kept at zero or above because QualityLine divides by variation_ + 1, which a spread of -1
    // would make zero.
    variation_ = spread < 0 ? 0 : spread;
}

void BaseStation::SetSignalCodes(int baseCode, int subscriberCode) {
    std::lock_guard lock(mutex_);
    baseCode_ = baseCode;
    subscriberCode_ = subscriberCode;
}

void BaseStation::SetVideoBits(bool master, bool subscriber) {
    std::lock_guard lock(mutex_);
    masterVideo_ = master;
    subscriberVideo_ = subscriber;
}

void BaseStation::SetSubscriberTelemetry(int voltageTenths, int temperature) {
    std::lock_guard lock(mutex_);
    subscriberVoltage_ = voltageTenths;
    subscriberTemperature_ = temperature;
}

void BaseStation::SetBaseTelemetry(int voltageTenths, int temperature) {
    std::lock_guard lock(mutex_);
    baseVoltage_ = voltageTenths;
    baseTemperature_ = temperature;
}

void BaseStation::SetChannelRow(int row, const ChannelRow& channels) {
    std::lock_guard lock(mutex_);
    // A row outside the range is ignored without notice. The check has to come first, since Row
    // indexes working_ unchecked.
    if (row >= kServiceRow && row < kWorkingRows)
        Row(row) = channels;
}

ChannelRow BaseStation::ChannelRowAt(int row) const {
    std::lock_guard lock(mutex_);
    if (row == kServiceRow)
        return service_;
    if (row >= 0 && row < kWorkingRows)
        return working_[static_cast<std::size_t>(row)];
    // An unknown row reads as all zeros, which the caller cannot tell from a row that really holds
    // zeros.
    return ChannelRow{};
}

void BaseStation::SetChannelLevels(const std::array<std::uint8_t, 128>& levels) {
    std::lock_guard lock(mutex_);
    levels_ = levels;
}

void BaseStation::SetReadbackCorruption(int row, int index) {
    std::lock_guard lock(mutex_);
    // Affects only the bytes RowBytes sends; the stored rows, and so ChannelRowAt, keep their true
    // values. One channel of one row can be corrupted at a time, and a new call replaces the
    // earlier choice.
    corruptRow_ = row;
    corruptIndex_ = index;
}

void BaseStation::ClearReadbackCorruption() {
    std::lock_guard lock(mutex_);
    corruptRow_ = -2;
    // The index of -1 is enough to switch the corruption off, because RowBytes acts only on 0 to
    // 63.
    corruptIndex_ = -1;
}

// The row must be kServiceRow or a valid working row; callers check the range beforehand.
ChannelRow& BaseStation::Row(int row) {
    return row == kServiceRow ? service_ : working_[static_cast<std::size_t>(row)];
}

std::string BaseStation::RowBytes(int row) const {
    // A copy, so that the corruption below reaches the reply and not the stored row.
    ChannelRow channels = row == kServiceRow ? service_ : working_[static_cast<std::size_t>(row)];
    // Flips the lowest bit of both bytes, so the channel read back differs from the stored one
    // whatever its value: 0x1234 is sent as 0x1335. The index is checked here because the setter
    // stores it as given.
    if (row == corruptRow_ && corruptIndex_ >= 0 && corruptIndex_ < 64)
        channels[static_cast<std::size_t>(corruptIndex_)] ^= 0x0101;
    std::string out;
    AppendChannels(&out, channels);
    return out;
}

std::string BaseStation::QualityLine(Clock::time_point now) {
    // Only the settled "MST_ON" counts as on. During the call phase the line still shows 251
    // packets and signal codes of 000, unless the counts are fixed.
    const bool on = EffectiveState(now) == "MST_ON";
    int tx = fixedTx_;
    int rx = fixedRx_;
    if (tx < 0 || rx < 0) {
        const int nominal = on ? NominalPackets(rate_) : 251;
        int drop = 0;
        // A nominal of 251 is left unvaried, so the spread shows only while transmitting at one of
        // the listed rates. random_ advances only here, which makes the series of drops depend on
        // how often the line was asked for.
        if (variation_ > 0 && nominal != 251) {
            random_ = random_ * 1103515245u + 12345u;
            // The upper bits are used because the low bits of a linear congruential generator
            // repeat after short periods. The remainder runs from 0 to variation_: at rate 142
            // with a spread of 5 the counts lie between 86 and 91.
            drop = static_cast<int>((random_ >> 16) % static_cast<unsigned>(variation_ + 1));
        }
        // Both computed counts use the same drop, so they are equal in one line unless one of them
        // is fixed.
        if (tx < 0)
            tx = nominal - drop;
        if (rx < 0)
            rx = nominal - drop;
    }
    // With rate 142, no spread, codes 70 and 65 and only the master bit set, the line reads
    // "TRx:91 Rx:91 MRSSI=070 ARSSI=065 MUS 1 AUS 0".
    return "TRx:" + std::to_string(tx) + " Rx:" + std::to_string(rx) +
           " MRSSI=" + Padded(on ? baseCode_ : 0, 3) +
           " ARSSI=" + Padded(on ? subscriberCode_ : 0, 3) + " MUS " + (masterVideo_ ? "1" : "0") +
           " AUS " + (subscriberVideo_ ? "1" : "0") + "\r\n";
}

// The voltage goes out as the whole number of tenths that was set, with no decimal point: 118 is
// sent as "Vpow:118".
std::string BaseStation::SubscriberTelemetryLine() const {
    std::string line = "ABN Vpow:" + std::to_string(subscriberVoltage_) +
                       "; Temper:" + Padded(subscriberTemperature_, 3);
    // The video part is added from firmware 4 on; below that the line ends after the temperature,
    // even if a video text has been set.
    if (firmware_ >= 4) {
        std::string text = videoText_;
        // A text given by SetVideoTelemetryText replaces the whole "TX: F= ATT=" group, so the
        // transmitter's settings no longer show in it; an empty text brings them back. The LED
        // mode and video input follow in either case.
        if (text.empty())
            text = std::string("TX:") + (videoOn_ ? "ON" : "OFF") +
                   " F=" + std::to_string(videoFrequency_) + " ATT=" + Padded(attenuation_, 3);
        line += " S:" + text + " L:" + std::to_string(ledMode_) +
                " VLINP:" + std::to_string(videoInput_);
    }
    return line + "\r\n";
}

// Works by fixed positions: nine bytes of name, for the row commands a row byte at index 9, and
// for the SET commands the channels from index 10. Lengths are not tested here, so the framer has
// to deliver whole packets.
std::string BaseStation::RespondBinary(const std::string& command) {
    const std::string name = command.substr(0, 9);
    if (name == "SET_SERV:") {
        // The service packet carries the character '0' at this place, whereas the working packets
        // below carry the row as a raw byte value, not as a digit.
        if (command[9] != '0')
            return kErr;
        service_ = ChannelsFrom(command, 10);
        return "SERV:OK\r\n";
    }
    if (name == "SET_WORK:") {
        // The cast keeps a byte of 0x80 or more positive; as a negative number it would pass the
        // check below and index outside working_.
        const int row = static_cast<unsigned char>(command[9]);
        if (row >= kWorkingRows)
            return kErr;
        working_[static_cast<std::size_t>(row)] = ChannelsFrom(command, 10);
        return "WORK:OK\r\n";
    }
    if (name == "GET_SERV:")
        return "SERV" + RowBytes(kServiceRow) + "\r\n";
    if (name == "GET_WORK:") {
        const int row = static_cast<unsigned char>(command[9]);
        if (row >= kWorkingRows)
            return kErr;
        // The row byte is echoed ahead of the channels, so the reader can tell which row came
        // back. The channel bytes are raw and may themselves contain a carriage return or line
        // feed, so the reply must be read by length.
        return "WORK" + std::string(1, command[9]) + RowBytes(row) + "\r\n";
    }
    // Channel levels: 9 header bytes, then one byte of each series per channel.
    return "RSSI_LEV:" + std::string(levels_.begin(), levels_.end()) + "\r\n";
}

// ---- The protocol ----

// One command of the protocol: how the framer knows it has come whole, how Respond finds it and
// what the base answers.
struct BaseStation::Command {
    enum class Form {
        Whole,    // exactly the name; complete as soon as it has come
        Line,     // exactly the name; complete at its line end (or after the idle gap)
        Argument, // the name, then an argument; complete as soon as it matches the name
                  // followed by one of `complete`, else at its line end
    };
    Form form;
    std::string_view name;
    // Argument patterns: '#' a decimal digit, '%' a hexadecimal digit, other characters as
    // they are.
    std::vector<std::string_view> complete;
    // The argument is empty for a whole command.
    using Reply = std::string (*)(BaseStation& base, const std::string& arg, Clock::time_point now);
    // A plain function pointer, so the lambdas in the table cannot capture anything; the station
    // they act on comes in as base.
    Reply reply;

    // No patterns are needed: Grammar registers the name itself as complete.
    static Command Whole(std::string_view name, Reply reply) {
        return {Form::Whole, name, {}, reply};
    }
    static Command Line(std::string_view name, Reply reply) {
        return {Form::Line, name, {}, reply};
    }
    static Command Argument(std::string_view name, std::vector<std::string_view> complete,
                            Reply reply) {
        return {Form::Argument, name, std::move(complete), reply};
    }
};

// The one list behind both framing and answering, built at the first call and shared by every
// station, so entries must hold no state of their own. Respond takes the first match, and an
// Argument entry matches by prefix: a new command whose name begins with the name of an existing
// Argument entry must stand before it, or it would never be reached.
const std::vector<BaseStation::Command>& BaseStation::Protocol() {
    using B = BaseStation&;
    using Arg = const std::string&;
    using Now = Clock::time_point;
    static const std::vector<Command> commands = {
        // Identification and the values read at connection.
        Command::Whole("GET_TYPE", [](B b, Arg, Now) { return b.IdentityText() + "\r\n"; }),
        Command::Whole(
            "GET_POW_MST",
            [](B b, Arg, Now) { return "MST POW:" + std::to_string(b.basePower_) + "\r\n"; }),
        Command::Whole(
            "GET_POW_ABN",
            [](B b, Arg, Now) { return "ABN POW:" + std::to_string(b.subscriberPower_) + "\r\n"; }),
        Command::Whole("GET_RATE",
                       [](B b, Arg, Now) { return "RATE:" + std::to_string(b.rate_) + "\r\n"; }),
        Command::Whole("GET_SER_NUMB", [](B b, Arg, Now) { return "NUM:" + b.serial_ + "\r\n"; }),
        Command::Whole("GET_VERS",
                       [](B b, Arg, Now) {
                           // The version is padded to three digits, so firmware 4 reads
                           // "Vers:004"; the band limits are sent as the text they were set with.
                           return "Vers:" + Padded(b.firmware_, 3) + " FMIN:" + b.fmin_ +
                                  " FMAX:" + b.fmax_ + "\r\n";
                       }),
        Command::Whole("GET_SKP",
                       [](B b, Arg, Now) { return "MST:" + std::to_string(b.skp_) + "\r\n"; }),
        Command::Whole("GET_US", [](B b, Arg, Now) { return "MST:" + b.uartSpeed_ + "\r\n"; }),
        Command::Line("GET_US:", [](B b, Arg, Now) { return "MST:" + b.uartSpeed_ + "\r\n"; }),
        Command::Whole("GET_TEMPER_THRESHOLD",
                       [](B b, Arg, Now) { return "TEMPER_THRESHOLD:" + b.threshold_ + "\r\n"; }),
        // The poll.
        Command::Whole("GET_STATE",
                       [](B b, Arg, Now now) { return b.EffectiveState(now) + "\r\n"; }),
        Command::Whole("GET_QVOL_PACK", [](B b, Arg, Now now) { return b.QualityLine(now); }),
        Command::Whole("GET_TELEMETRY_ABN",
                       [](B b, Arg, Now) { return b.SubscriberTelemetryLine(); }),
        Command::Whole("GET_TELEMETRY_BASE",
                       [](B b, Arg, Now) {
                           return "MST Vpow:" + std::to_string(b.baseVoltage_) +
                                  "; Temper:" + Padded(b.baseTemperature_, 3) + "\r\n";
                       }),
        Command::Whole(
            "GET_NUM_ABN",
            [](B b, Arg, Now) { return "NUM_ABN:" + Padded(b.activeSubscriber_, 2) + "\r\n"; }),
        Command::Whole("GET_ANT",
                       [](B b, Arg, Now) { return "ANT:" + std::to_string(b.antenna_) + "\r\n"; }),
        Command::Whole("GET_ID", [](B b, Arg, Now) { return "ID:" + b.lineId_ + "\r\n"; }),
        // Channel levels as text: every second level of the 128.
        Command::Line("GET_RSSI:0",
                      [](B b, Arg, Now) {
                          std::string line = "RSSI:";
                          // The step of two yields 64 values, with a comma before each but the
                          // first. The constructor's pattern begins "RSSI:080,094,108".
                          for (std::size_t i = 0; i < b.levels_.size(); i += 2)
                              line += (i ? "," : "") + Padded(b.levels_[i], 3);
                          return line + "\r\n";
                      }),
        // Transmission.
        Command::Whole("ON_WORK",
                       [](B b, Arg, Now now) -> std::string {
                           b.state_ = "MST_ON";
                           // A repeated ON_WORK restarts the call phase, because EffectiveState
                           // measures it from here.
                           b.onSince_ = now;
                           return "ON_WORK:OK\r\n";
                       }),
        Command::Whole("OFF_WORK",
                       [](B b, Arg, Now) -> std::string {
                           b.state_ = "MST_OFF";
                           // Switching off also abandons a binding in progress, so the next
                           // GET_PRG_ABN answers IDLE.
                           b.binding_ = false;
                           return "OFF_WORK:OK\r\n";
                       }),
        // Binding.
        Command::Argument("PRG_ABN:0", {"#"},
                          [](B b, Arg arg, Now now) -> std::string {
                              // The leading zero belongs to the command's name, so "PRG_ABN:03"
                              // arrives here as "3". A number outside 1 to 8 is refused before
                              // anything changes, and a binding already running goes on.
                              const auto number = SingleDigit(arg, 1, 8);
                              if (!number)
                                  return kErr;
                              b.binding_ = true;
                              b.bindingNumber_ = *number;
                              // Starting again during a binding replaces its number and restarts
                              // the delay.
                              b.bindingStart_ = now;
                              b.state_ = "MST_PRG_ABN";
                              return "PRG_ABN:START\r\n";
                          }),
        Command::Whole("GET_PRG_ABN",
                       [](B b, Arg, Now now) -> std::string {
                           if (!b.binding_)
                               return "PRG_ABN:IDLE\r\n";
                           // Nothing happens by itself when the delay runs out; the binding is
                           // completed by the first question that comes late enough. With a zero
                           // delay that is the very first one.
                           if (now - b.bindingStart_ < b.bindingDelay_)
                               return "PRG_ABN:WAIT\r\n";
                           // binding_ stays set, so further questions repeat the END reply until
                           // END_PRG_ABN or OFF_WORK clears it. boundSubscriber_ is separate from
                           // activeSubscriber_, which only SET_NUM_ABN changes.
                           b.boundSubscriber_ = b.bindingNumber_;
                           return "PRG_ABN:END,OK\r\n";
                       }),
        Command::Whole("END_PRG_ABN",
                       [](B b, Arg, Now) -> std::string {
                           b.binding_ = false;
                           // The state is reset only if it is still the binding one: after an
                           // ON_WORK in the meantime the station stays on.
                           if (b.state_ == "MST_PRG_ABN")
                               b.state_ = "MST_OFF";
                           return "END_PRG_ABN:OK\r\n";
                       }),
        // Settings.
        Command::Argument("SET_POW_MST:", {"#"},
                          [](B b, Arg arg, Now) { return StoreDigit(arg, 0, 7, b.basePower_); }),
        Command::Argument(
            "SET_POW_ABN:", {"#"},
            [](B b, Arg arg, Now) { return StoreDigit(arg, 0, 7, b.subscriberPower_); }),
        Command::Argument(
            "SET_NUM_ABN:0", {"#"},
            [](B b, Arg arg, Now) { return StoreDigit(arg, 1, 8, b.activeSubscriber_); }),
        Command::Argument("SET_ANT:", {"#"},
                          [](B b, Arg arg, Now) { return StoreDigit(arg, 1, 2, b.antenna_); }),
        Command::Argument("STATE_LED:", {"#"},
                          [](B b, Arg arg, Now) { return StoreDigit(arg, 0, 1, b.ledMode_); }),
        Command::Argument("SET_RATE:", {"142", "95", "56"},
                          [](B b, Arg arg, Now) -> std::string {
                              // The exact comparison also guards std::stoi below, which throws on
                              // text that is no number.
                              if (arg != "142" && arg != "95" && arg != "56")
                                  return kErr;
                              b.rate_ = std::stoi(arg);
                              return kOk;
                          }),
        Command::Argument("SET_CNTRL:", {"USB", "MAN"},
                          [](B b, Arg arg, Now) { return StoreMode(arg, b.controlMode_); }),
        Command::Argument("SET_CNTRL_ANT:", {"USB", "MAN"},
                          [](B b, Arg arg, Now) { return StoreMode(arg, b.antennaControl_); }),
        Command::Argument("SET_TEMPER_THRESHOLD:", {"##"},
                          [](B b, Arg arg, Now) -> std::string {
                              if (!IsDigits(arg, 3))
                                  return kErr;
                              // Kept as text, so leading zeros survive: "07" is read back as
                              // "TEMPER_THRESHOLD:07".
                              b.threshold_ = arg;
                              return kOk;
                          }),
        Command::Argument("SET_SKP:", {},
                          [](B b, Arg arg, Now) -> std::string {
                              // One to three digits are allowed, so no pattern can tell where the
                              // number stops and the command waits for its line end. It is stored
                              // as a number: "007" is read back as "MST:7".
                              const auto skp = DigitsValue(arg, 3);
                              if (!skp)
                                  return kErr;
                              b.skp_ = static_cast<int>(*skp);
                              return kOk;
                          }),
        Command::Argument("SET_US:", {},
                          [](B b, Arg arg, Now) -> std::string {
                              // No pattern is given, since one for "57600" would end the command
                              // before the last zero of "576000". Both forms are stored and read
                              // back as "57600".
                              const auto speed = UartSpeedArgument(arg);
                              if (!speed)
                                  return kErr;
                              b.uartSpeed_ = *speed;
                              return kOk;
                          }),
        Command::Argument("SET_ID:", {"%%%%%%%%"},
                          [](B b, Arg arg, Now) -> std::string {
                              // The length is tested as well because the character search alone
                              // would accept an empty or shorter text. The letters keep the case
                              // they came in.
                              if (arg.size() != 8 ||
                                  arg.find_first_not_of("0123456789ABCDEFabcdef") !=
                                      std::string::npos)
                                  return kErr;
                              b.lineId_ = arg;
                              return kOk;
                          }),
        // The video transmitter.
        Command::Argument("VL_SET_TX_GAIN:", {"#"},
                          [](B b, Arg arg, Now) -> std::string {
                              const auto on = SingleDigit(arg, 0, 1);
                              if (!on)
                                  return kErr;
                              b.videoOn_ = *on == 1;
                              return "OK TX_GAIN\r\n";
                          }),
        Command::Argument("VL_SET_DELTA_GAIN:", {"###"},
                          [](B b, Arg arg, Now) -> std::string {
                              const auto value = DigitsValue(arg, 3);
                              // DigitsValue also accepts one or two digits, so the length is
                              // tested separately: "005" gives 5, while "5" and "121" are refused.
                              if (arg.size() != 3 || !value || *value > 120)
                                  return kErr;
                              b.attenuation_ = static_cast<int>(*value);
                              return "OK DELTA_GAIN\r\n";
                          }),
        Command::Argument("VL_SET_VIN:", {"#"},
                          [](B b, Arg arg, Now) -> std::string {
                              const auto input = SingleDigit(arg, 0, 2);
                              if (!input)
                                  return kErr;
                              b.videoInput_ = *input;
                              return "OK VIN\r\n";
                          }),
        Command::Argument("VL_SET_FREQ:", {},
                          [](B b, Arg arg, Now) -> std::string {
                              const auto khz = DigitsValue(arg, 7);
                              // Both limits are accepted. Seven digits are enough for the upper
                              // one, and longer text has already become nullopt.
                              if (!khz || *khz < 100000 || *khz > 6000000)
                                  return kErr;
                              b.videoFrequency_ = *khz;
                              return "OK FREQ\r\n";
                          }),
        Command::Whole(
            "VL_GET_FREQ",
            [](B b, Arg, Now) { return "FREQ:" + std::to_string(b.videoFrequency_) + "\r\n"; }),
        Command::Argument("VL_PASW:", {},
                          [](B b, Arg arg, Now) -> std::string {
                              // IsDigits sets only an upper limit of six, so the size test is what
                              // refuses shorter passwords. The text is stored as it came, leading
                              // zeros included.
                              if (arg.size() != 6 || !IsDigits(arg, 6))
                                  return kErr;
                              b.videoPassword_ = arg;
                              return "OK PASW\r\n";
                          }),
        // The service terminal's commands for the subscriber, passed on and confirmed.
        Command::Argument("SND_COMM:", {}, [](B, Arg, Now) -> std::string { return kOk; }),
        Command::Whole("ST_SND_COM", [](B, Arg, Now) -> std::string { return kOk; }),
    };
    return commands;
}

// Lists the commands that are complete without a line end: each Whole name, and each Argument name
// joined to its patterns, so "PRG_ABN:0" with "#" gives "PRG_ABN:0#". Line entries and Argument
// entries without patterns add nothing, which leaves them to wait for their line end.
FramerGrammar BaseStation::Grammar() {
    FramerGrammar grammar;
    grammar.binaryPackets = true;
    for (const Command& command : Protocol()) {
        if (command.form == Command::Form::Whole)
            grammar.completeCommands.emplace_back(command.name);
        for (std::string_view argument : command.complete)
            grammar.completeCommands.push_back(std::string(command.name) + std::string(argument));
    }
    return grammar;
}

std::string BaseStation::Respond(const std::string& command, Clock::time_point now) {
    // Binary packets are sorted out first, because they carry raw bytes and are answered by
    // position, not by the text table.
    if (IsBinaryCommand(command))
        return RespondBinary(command);
    for (const Command& entry : Protocol()) {
        std::string arg;
        // The argument is filled only for the Argument form; the other forms need the exact name
        // and hand their reply an empty one. A prefix match settles the entry even when the
        // argument is bad, and the reply itself then answers ERR.
        const bool matches = entry.form == Command::Form::Argument
                                 ? SplitPrefix(command, entry.name, &arg)
                                 : command == entry.name;
        if (matches)
            return entry.reply(*this, arg, now);
    }
    // An unknown command is answered too, so the sender gets a refusal instead of waiting in vain.
    return kErr;
}

} // namespace sim
