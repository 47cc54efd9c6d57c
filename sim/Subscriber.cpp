/*
 * Plays a subscriber modem's side of a text protocol: one command in, one reply line ending in CR
 * LF out. Respond() tries the known commands in turn; queries format a member into the reply,
 * while settings check their argument, store it and answer OK or ERR. The same members are reached
 * from outside through the accessors that the macros define, so a test or a fault setup and the
 * serial line see one state.
 */
#include "sim/Subscriber.h"

#include "sim/ArgumentText.h"
#include "sim/DigitSetting.h"
#include "sim/LockedAccessors.h"

namespace sim {

namespace {

const char* const kOk = "OK\r\n";
const char* const kErr = "ERR\r\n";

FramerGrammar SubscriberGrammar() {
    FramerGrammar grammar;
    grammar.completeCommands = {
        "GET_TYPE",          "GET_US:",         "GET_TEMPER_THRESHOLD", "GET_VERS",
        "GET_SER_NUMB",      "GET_GAIN_VL",     "GET_GARDINTERV",       "GET_CONVCODERATE",
        "GET_CONSTELLATION", "GET_BANDWIDTH",   "SET_GAIN_VL:###",      "WR_GARDINTERV:#",
        "WR_CONVCODERATE:#", "CONSTELLATION:#", "VL_APPLY_SETT",
    };
    return grammar;
}

} // namespace

Subscriber::Subscriber(std::string portDir, int comNumber)
    : Device(std::move(portDir), comNumber, SubscriberGrammar(), "FR_HOPP_SLAVE") {}

// AppliedCount has a getter alone, since the VL_APPLY_SETT command is what raises it; threshold_
// has no accessor and changes only by command.
SIM_LOCKED_ACCESSORS(Subscriber, const std::string&, FirmwareText, firmware_)
SIM_LOCKED_ACCESSORS(Subscriber, const std::string&, SerialNumber, serial_)
SIM_LOCKED_ACCESSORS(Subscriber, const std::string&, UartSpeed, uartSpeed_)
SIM_LOCKED_ACCESSORS(Subscriber, const std::string&, GainCode, gain_)
SIM_LOCKED_ACCESSORS(Subscriber, int, GuardInterval, guard_)
SIM_LOCKED_ACCESSORS(Subscriber, int, CodeRate, codeRate_)
SIM_LOCKED_ACCESSORS(Subscriber, int, Constellation, constellation_)
SIM_LOCKED_ACCESSORS(Subscriber, const std::string&, Bandwidth, bandwidth_)
SIM_LOCKED_GETTER(Subscriber, int, AppliedCount, applied_)

std::string Subscriber::Respond(const std::string& command, Clock::time_point) {
    std::string arg;
    if (command == "GET_TYPE")
        return IdentityText() + "\r\n";
    if (command == "GET_US:" || command == "GET_US")
        return "SLV:" + uartSpeed_ + "\r\n";
    if (command == "GET_TEMPER_THRESHOLD")
        return "TEMPER_THRESHOLD:" + threshold_ + "\r\n";
    if (command == "GET_VERS")
        return "Vers:" + firmware_ + "\r\n";
    if (command == "GET_SER_NUMB")
        return "NUM:" + serial_ + "\r\n";
    if (command == "GET_GAIN_VL")
        return "GAIN:" + gain_ + "\r\n";
    if (command == "GET_GARDINTERV")
        return "GARDINTERV:" + std::to_string(guard_) + "\r\n";
    if (command == "GET_CONVCODERATE")
        return "CONVCODERATE:" + std::to_string(codeRate_) + "\r\n";
    if (command == "GET_CONSTELLATION")
        return "CONSTELLATION:" + std::to_string(constellation_) + "\r\n";
    if (command == "GET_BANDWIDTH")
        return "BANDWIDTH:" + bandwidth_ + "\r\n";
    if (SplitPrefix(command, "SET_GAIN_VL:", &arg)) {
        // Exactly three digits, kept as text so that leading zeros survive: after SET_GAIN_VL:005
        // the query answers GAIN:005.
        if (arg.size() != 3 || !IsDigits(arg, 3))
            return kErr;
        gain_ = arg;
        return kOk;
    }
    // Three outcomes: an empty result means that none of these prefixes matched and the search
    // goes on below, true that the value was stored, false that it was refused.
    if (const auto stored = ApplyDigitSetting(command, {{"WR_GARDINTERV:", 0, 3, &guard_},
                                                        {"WR_CONVCODERATE:", 0, 4, &codeRate_},
                                                        {"CONSTELLATION:", 0, 2, &constellation_}}))
        return *stored ? kOk : kErr;
    if (SplitPrefix(command, "SET_BANDWIDTH:", &arg)) {
        const auto khz = DigitsValue(arg, 4);
        // Both limits are accepted: 2000 and 8000 pass, 1999 and 8001 answer ERR and leave the old
        // bandwidth.
        if (!khz || *khz < 2000 || *khz > 8000)
            return kErr;
        bandwidth_ = arg;
        return kOk;
    }
    if (command == "VL_APPLY_SETT") {
        // Only counted: the settings were stored by their own commands, so queries show them even
        // before this one arrives.
        ++applied_;
        return kOk;
    }
    if (SplitPrefix(command, "SET_US:", &arg)) {
        const auto speed = UartSpeedArgument(arg);
        if (!speed)
            return kErr;
        // Changes the speed that GET_US reports; nothing here touches the port itself.
        uartSpeed_ = *speed;
        return kOk;
    }
    if (SplitPrefix(command, "SET_TEMPER_THRESHOLD:", &arg) && IsDigits(arg, 3)) {
        threshold_ = arg;
        return kOk;
    }
    return kErr;
}

} // namespace sim
