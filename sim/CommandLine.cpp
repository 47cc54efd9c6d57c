/*
 * Turns the program's arguments into SimOptions and then into devices with their settings.
 * ParseCommandLine() checks syntax and ranges and reports failure through its result and an error
 * text; it touches no device. ApplyOptions() must follow, because it creates the devices that the
 * faults and overrides refer to, and it tries out the settings of the later steps without applying
 * them. ApplyLater() carries out one such step through the same ApplySettings() code. Errors found
 * while applying are thrown as std::invalid_argument.
 */
#include "sim/CommandLine.h"

#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "sim/ArgumentText.h"

namespace sim {

namespace {

// Both limits are included. On failure *out keeps its old value; on success the value lies between
// two ints, so the cast loses nothing.
bool ParseNumber(const std::string& text, int low, int high, int* out) {
    const auto value = DigitsValue(text, 9);
    if (!value || *value < low || *value > high)
        return false;
    *out = static_cast<int>(*value);
    return true;
}

// "N:NAME[=VALUE]"
bool ParseDeviceSetting(const std::string& text, DeviceSetting* setting) {
    // The first colon ends the COM number, so the name may hold colons itself: "1:SET_SKP:050=OK"
    // gives COM 1, name "SET_SKP:050" and value "OK".
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos ||
        !ParseNumber(text.substr(0, colon), 1, 255, &setting->comNumber))
        return false;
    const std::string rest = text.substr(colon + 1);
    const std::size_t equals = rest.find('=');
    // Split first, unescaped afterwards: a name that contains "=" can be written with \x3D and is
    // not cut there. Without an "=", equals is npos and substr takes the whole rest.
    setting->name = UnescapeBytes(rest.substr(0, equals));
    setting->value = equals == std::string::npos ? "" : UnescapeBytes(rest.substr(equals + 1));
    // An empty name is refused, but an empty value is not: for an override it means that no answer
    // is sent.
    return !setting->name.empty();
}

Device& DeviceOn(const Simulator& simulator, int com) {
    Device* device = simulator.DeviceAt(com);
    if (!device)
        throw std::invalid_argument("no device on COM" + std::to_string(com));
    return *device;
}

// Checks the settings, and applies them when apply is set.
void ApplySettings(const LaterSettings& settings, const Simulator& simulator, bool apply) {
    for (const DeviceSetting& fault : settings.faults) {
        Device& device = DeviceOn(simulator, fault.comNumber);
        // Null for the other kinds of device, which makes "corrupt" on them end in the
        // unknown-fault branch.
        auto* base = dynamic_cast<BaseStation*>(&device);
        // Throws when the value is no number. Branches call it while they build their change, not
        // inside it, so a bad number is found even when apply is false.
        const auto number = [&] {
            const auto value = DigitsValue(fault.value, 9);
            if (!value)
                throw std::invalid_argument("fault " + fault.name + " needs a number");
            return static_cast<int>(*value);
        };
        // Each branch checks its value and stores the action here; it runs at the bottom of the
        // same pass. Capturing device and fault by reference works for that reason, and would not
        // if the action were kept for later.
        std::function<void()> change;
        if (fault.name == "silent") {
            change = [&] { device.SetSilent(true); };
        } else if (fault.name == "delay") {
            change = [&, ms = number()] { device.SetReplyDelay(std::chrono::milliseconds(ms)); };
        } else if (fault.name == "late") {
            // CMD:MS; the command itself may hold colons ("SET_SKP:050:1200").
            const std::size_t colon = fault.value.rfind(':');
            // Splitting at the last colon leaves the command whole: "SET_SKP:050:1200" becomes
            // command "SET_SKP:050" and 1200 ms. A colon at position 0 would mean an empty command
            // and is refused below.
            const auto ms = colon == std::string::npos
                                ? std::nullopt
                                : DigitsValue(fault.value.substr(colon + 1), 9);
            if (!ms || colon == 0)
                throw std::invalid_argument("fault late needs CMD:MS");
            change = [&, command = fault.value.substr(0, colon), ms = *ms] {
                device.DelayNextReply(command, std::chrono::milliseconds(ms));
            };
        } else if (fault.name == "in-order") {
            change = [&] { device.SetRepliesInOrder(true); };
        } else if (fault.name == "half-line") {
            change = [&] { device.SetHalfLine(true); };
        } else if (fault.name == "video-err") {
            change = [&, count = number()] { device.FailVideoCommands(count); };
        } else if (fault.name == "garbage") {
            change = [&] { device.SetGarbageReplies(true); };
        } else if (fault.name == "identity") {
            change = [&] { device.SetIdentity(fault.value); };
        } else if (fault.name == "unplugged") {
            change = [&] { device.Unplug(); };
        } else if (fault.name == "plugged") {
            change = [&] { device.Plug(); };
        } else if (fault.name == "clear") {
            change = [&] { device.ClearFaults(); };
        } else if (fault.name == "corrupt" && base) {
            const std::size_t comma = fault.value.find(',');
            int row = 0;
            int index = 0;
            try {
                // Thrown to reach the handler below, so a missing comma and a bad number end in
                // the same message. std::stoi reports its failures as invalid_argument or
                // out_of_range, both of them logic_error.
                if (comma == std::string::npos)
                    throw std::invalid_argument("no comma");
                // std::stoi takes a sign, which is needed for row -1, the service table.
                row = std::stoi(fault.value.substr(0, comma));
                index = std::stoi(fault.value.substr(comma + 1));
            } catch (const std::logic_error&) {
                throw std::invalid_argument("corrupt needs ROW,INDEX");
            }
            // Copies are needed here: row and index belong to this branch and are gone when
            // change() runs.
            change = [=] { base->SetReadbackCorruption(row, index); };
        } else {
            throw std::invalid_argument("unknown fault: " + fault.name);
        }
        // Settings take effect one by one. If a later one throws, those before it stay applied,
        // which is why the timed steps are first run through with apply off.
        if (apply)
            change();
    }
    // Apart from the COM number nothing is checked: the command and the reply may be any text.
    for (const DeviceSetting& entry : settings.overrides) {
        Device& device = DeviceOn(simulator, entry.comNumber);
        if (apply)
            device.SetReplyOverride(entry.name, entry.value);
    }
    // An empty word means that the state is left as it is. The option carries no COM number, so
    // the word goes to the base station with the lowest one.
    if (!settings.state.empty()) {
        BaseStation* base = nullptr;
        for (int com = 1; com <= 255 && !base; ++com)
            base = dynamic_cast<BaseStation*>(simulator.DeviceAt(com));
        if (!base)
            throw std::invalid_argument("--state needs a base station");
        if (apply)
            base->SetStateWord(settings.state);
    }
}

} // namespace

std::string UsageText() {
    // A raw string, so escapes such as \r and \xHH are printed as written. Defaults and limits are
    // typed in by hand here and must be kept in step with the parser.
    return R"(Usage: orvenna-sim [options]
Simulates the base station, the subscriber modem and the COFDM demodulator on
pseudo-terminals published as DIR/COMn, until SIGINT or SIGTERM.

Devices (without any of these three: base COM1, subscriber COM2, demodulator COM3):
  --port-dir DIR          directory for the COMn names (default $ORVENNA_PORT_DIR, else ./ports)
  --base N                base station (with the video transmitter) on COMN
  --subscriber N          subscriber modem on COMN
  --demodulator N         COFDM demodulator on COMN

Base station settings:
  --firmware V            firmware version reported after "Vers:" (default 4)
  --fmin KHZ              band minimum as reported, "." or "," allowed (default 470000)
  --fmax KHZ              band maximum as reported (default 700000)
  --temper-threshold T    text after "TEMPER_THRESHOLD:" (default 70; "05" is replaced by the console)
  --binding-delay MS      time from "PRG_ABN:0n" until "END,OK" (default 3000)
  --state WORD            state word at start (default MST_OFF)
  --call-duration MS      after "ON_WORK" report MST_CALL_AB for MS ms, then MST_ON (default 0)

Framing:
  --idle-gap MS           text without a line end is taken as a command after MS ms
                          without further bytes, unless it is already a complete command
                          (default 20)

Faults and replies (N is the COM number; repeat as needed):
  --fault N:silent        never answer
  --fault N:delay=MS      answer only after MS ms
  --fault N:late=CMD:MS   answer the next CMD (without line end) only after MS ms; the
                          replies to later commands go out on time, before it
  --fault N:in-order      serve one command after the other: a late reply holds back the
                          replies to the commands asked after it, as the real devices do
  --fault N:half-line     send the first half of each reply, then nothing
  --fault N:video-err=K   answer "ERR" to the next K "VL_" commands
  --fault N:garbage       answer with NUL, 8-bit and random bytes
  --fault N:identity=TEXT identify as TEXT (e.g. FR_HOPP_SLAVE)
  --fault N:unplugged     the port unplugged (no COMn name)
  --fault N:plugged       the port plugged in again (after --after)
  --fault N:clear         end the faults of COMN (overrides stay)
  --fault N:corrupt=R,I   base only: read-back of row R (-1 service, 0..15 working)
                          returns channel I changed
  --override N:CMD=REPLY  answer CMD (without line end) with exactly REPLY; escapes
                          \r \n \t \\ \xHH are undone in CMD and REPLY; empty REPLY = no answer
                          (quote it for the shell: --override '1:CMD=A B\r\n')

While running (training):
  --after SECONDS         the --fault, --override and --state options that follow take
                          effect SECONDS after the start instead of at once; each change is
                          printed on standard output. Repeat for further steps, e.g.
                          --after 20 --fault 1:unplugged --after 40 --fault 1:plugged
  --after-from WHEN       what --after counts from: "start" (default) or "first-request", the
                          first request any device receives (a console that starts slowly
                          then meets the faults at the same point of its work)

Soak tests:
  --chaos MS              every MS ms or so switch a random fault of a random device on or
                          off (silent, delay, one late reply, half lines, garbage, unplugged);
                          each switch is printed on standard output
  --chaos-seed N          start of the random sequence (default 1)

Other:
  --record FILE           append every request received to FILE, one per line:
                          seconds since start, COMn, bytes escaped (\r \n \t \\ \xHH)
  --help                  this text
  --version               the program's version

Every option's value may also follow an "=" (--port-dir=DIR).

Replies from the base station and the subscriber are one line ending in "\r\n";
the demodulator answers "<command without _>... OK\r\n"; unknown commands get "ERR\r\n".
)";
}

// Options are written as they are met, so after a false result *options holds a partial mixture
// and should not be applied. A repeated option with a single value replaces the earlier one;
// faults, overrides and later steps add up.
bool ParseCommandLine(const std::vector<std::string>& args, SimOptions* options,
                      std::string* error) {
    // An empty variable counts as unset. Being read before the arguments, it gives way to
    // --port-dir.
    if (const char* dir = std::getenv("ORVENNA_PORT_DIR"); dir && *dir)
        options->portDir = dir;
    else
        options->portDir = "ports";
    bool anyDevice = false;
    // Faults, overrides and the state word go to the start, or to the last "--after".
    const auto faults = [&]() -> std::vector<DeviceSetting>& {
        // Looked up at each use, because every "--after" adds a new last step. In "--fault
        // 1:silent --after 20 --fault 1:clear" the first fault goes to the start and the second to
        // the step at 20 seconds.
        return options->later.empty() ? options->faults : options->later.back().faults;
    };
    const auto overrides = [&]() -> std::vector<DeviceSetting>& {
        return options->later.empty() ? options->overrides : options->later.back().overrides;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        // Returns at once: arguments behind it are not checked, and the default devices are not
        // filled in.
        if (option == "--help" || option == "-h") {
            options->help = true;
            return true;
        }
        if (option == "--version") {
            options->version = true;
            return true;
        }
        // "--option=value" as well as "--option value".
        std::string value;
        // Cuts at the first "=" of the argument, so "--fault=1:delay=500" gives option "--fault"
        // and value "1:delay=500". In the two-argument form the "=" sits in the next argument and
        // is not seen here.
        if (const std::size_t equals = option.find('=');
            option.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value whatever it looks like, even when it begins
            // with "--". The increment keeps the loop from reading it as an option.
            value = args[++i];
        } else {
            *error = "unknown option or missing value: " + option;
            return false;
        }
        bool ok = true;
        if (option == "--port-dir") {
            options->portDir = value;
        } else if (option == "--base") {
            ok = ParseNumber(value, 1, 255, &options->base);
            // Naming one device switches off the whole default set: "--base 5" alone gives a base
            // station on COM5 without subscriber or demodulator.
            anyDevice = true;
        } else if (option == "--subscriber") {
            ok = ParseNumber(value, 1, 255, &options->subscriber);
            anyDevice = true;
        } else if (option == "--demodulator") {
            ok = ParseNumber(value, 1, 255, &options->demodulator);
            anyDevice = true;
        } else if (option == "--record") {
            options->recordFile = value;
        } else if (option == "--chaos") {
            ok = ParseNumber(value, 100, 3600000, &options->chaosMs);
        } else if (option == "--chaos-seed") {
            // ParseNumber() writes an int, so the seed passes through a local one before it is
            // stored as unsigned.
            int seed = 0;
            ok = ParseNumber(value, 1, 2147483647, &seed);
            options->chaosSeed = static_cast<unsigned>(seed);
        } else if (option == "--firmware") {
            ok = ParseNumber(value, 0, 999, &options->firmware);
        } else if (option == "--fmin") {
            options->fmin = value;
        } else if (option == "--fmax") {
            options->fmax = value;
        } else if (option == "--temper-threshold") {
            options->temperThreshold = value;
        } else if (option == "--binding-delay") {
            ok = ParseNumber(value, 0, 600000, &options->bindingDelayMs);
        } else if (option == "--call-duration") {
            ok = ParseNumber(value, 0, 600000, &options->callDurationMs);
        } else if (option == "--state") {
            (options->later.empty() ? options->state : options->later.back().state) = value;
        } else if (option == "--after") {
            int seconds = 0;
            // The limit of one day keeps the product below at 86,400,000 ms or less, well inside
            // an int.
            ok = ParseNumber(value, 0, 86400, &seconds);
            options->later.push_back({seconds * 1000, {}, {}, {}});
        } else if (option == "--after-from") {
            ok = value == "start" || value == "first-request";
            options->laterFromFirstRequest = value == "first-request";
        } else if (option == "--idle-gap") {
            ok = ParseNumber(value, 1, 10000, &options->idleGapMs);
        } else if (option == "--fault" || option == "--override") {
            DeviceSetting setting;
            ok = ParseDeviceSetting(value, &setting);
            (option == "--fault" ? faults() : overrides()).push_back(setting);
        } else {
            *error = "unknown option: " + option;
            return false;
        }
        // The one place where a bad value is reported. Branches may already have stored something
        // by then, which does no harm as parsing ends here.
        if (!ok) {
            *error = "bad value for " + option + ": " + value;
            return false;
        }
    }
    if (!anyDevice) {
        options->base = 1;
        options->subscriber = 2;
        options->demodulator = 3;
    }
    return true;
}

void ApplyOptions(const SimOptions& options, Simulator* simulator) {
    // A COM number of 0 means that the device is not wanted. Devices are created before anything
    // else, since the settings further down look them up by number.
    if (options.base) {
        BaseStation& base = simulator->AddBase(options.base);
        base.SetFirmware(options.firmware);
        base.SetBand(options.fmin, options.fmax);
        base.SetTemperatureThreshold(options.temperThreshold);
        base.SetBindingDelay(std::chrono::milliseconds(options.bindingDelayMs));
        base.SetStateWord(options.state);
        base.SetCallDuration(std::chrono::milliseconds(options.callDurationMs));
    }
    if (options.subscriber)
        simulator->AddSubscriber(options.subscriber);
    if (options.demodulator)
        simulator->AddDemodulator(options.demodulator);
    // Absent devices are in this list with number 0; the null test passes over them.
    for (int com : {options.base, options.subscriber, options.demodulator})
        if (Device* device = simulator->DeviceAt(com))
            device->SetIdleGap(std::chrono::milliseconds(options.idleGapMs));
    if (!options.recordFile.empty())
        simulator->SetRecordFile(options.recordFile);

    // A dry run of each later step, so that a wrong COM number or fault value stops the program at
    // the start and not in the middle of a session.
    for (const LaterSettings& later : options.later)
        ApplySettings(later, *simulator, false);
    // The starting state word was given to the base station above, so just the faults and
    // overrides are left to apply.
    ApplySettings({0, options.faults, options.overrides, {}}, *simulator, true);
}

// Expects settings that ApplyOptions() has already tried out on the same simulator. Others can
// throw here after part of the step has taken effect.
void ApplyLater(const LaterSettings& settings, Simulator* simulator) {
    ApplySettings(settings, *simulator, true);
}

} // namespace sim
