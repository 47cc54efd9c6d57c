#include "sim/CommandLine.h"

#include <cstdlib>
#include <stdexcept>

#include "sim/ArgumentText.h"

namespace sim {

namespace {

bool ParseNumber(const std::string& text, int low, int high, int* out) {
    const auto value = DigitsValue(text, 9);
    if (!value || *value < low || *value > high)
        return false;
    *out = static_cast<int>(*value);
    return true;
}

// "N:NAME[=VALUE]"
bool ParseDeviceSetting(const std::string& text, DeviceSetting* setting) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos ||
        !ParseNumber(text.substr(0, colon), 1, 255, &setting->comNumber))
        return false;
    const std::string rest = text.substr(colon + 1);
    const std::size_t equals = rest.find('=');
    setting->name = UnescapeBytes(rest.substr(0, equals));
    setting->value = equals == std::string::npos ? "" : UnescapeBytes(rest.substr(equals + 1));
    return !setting->name.empty();
}

} // namespace

std::string UsageText() {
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
  --fault N:half-line     send the first half of each reply, then nothing
  --fault N:video-err=K   answer "ERR" to the next K "VL_" commands
  --fault N:garbage       answer with NUL, 8-bit and random bytes
  --fault N:identity=TEXT identify as TEXT (e.g. FR_HOPP_SLAVE)
  --fault N:unplugged     start with the port unplugged (no COMn name)
  --fault N:corrupt=R,I   base only: read-back of row R (-1 service, 0..15 working)
                          returns channel I changed
  --override N:CMD=REPLY  answer CMD (without line end) with exactly REPLY; escapes
                          \r \n \t \\ \xHH are undone in CMD and REPLY; empty REPLY = no answer

Soak tests:
  --chaos MS              every MS ms or so switch a random fault of a random device on or
                          off (silent, delay, one late reply, half lines, garbage, unplugged);
                          each switch is printed on standard output
  --chaos-seed N          start of the random sequence (default 1)

Other:
  --record FILE           append every request received to FILE, one per line:
                          seconds since start, COMn, bytes escaped (\r \n \t \\ \xHH)
  --help                  this text

Replies from the base station and the subscriber are one line ending in "\r\n";
the demodulator answers "<command without _>... OK\r\n"; unknown commands get "ERR\r\n".
)";
}

bool ParseCommandLine(const std::vector<std::string>& args, SimOptions* options,
                      std::string* error) {
    if (const char* dir = std::getenv("ORVENNA_PORT_DIR"); dir && *dir)
        options->portDir = dir;
    else
        options->portDir = "ports";
    bool anyDevice = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help" || option == "-h") {
            options->help = true;
            return true;
        }
        if (i + 1 >= args.size()) {
            *error = "unknown option or missing value: " + option;
            return false;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (option == "--port-dir") {
            options->portDir = value;
        } else if (option == "--base") {
            ok = ParseNumber(value, 1, 255, &options->base);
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
            options->state = value;
        } else if (option == "--idle-gap") {
            ok = ParseNumber(value, 1, 10000, &options->idleGapMs);
        } else if (option == "--fault" || option == "--override") {
            DeviceSetting setting;
            ok = ParseDeviceSetting(value, &setting);
            (option == "--fault" ? options->faults : options->overrides).push_back(setting);
        } else {
            *error = "unknown option: " + option;
            return false;
        }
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
    BaseStation* base = nullptr;
    std::vector<Device*> devices;
    auto find = [&](int com) -> Device* {
        for (Device* device : devices)
            if (device->ComNumber() == com)
                return device;
        throw std::invalid_argument("no device on COM" + std::to_string(com));
    };
    if (options.base) {
        base = &simulator->AddBase(options.base);
        base->SetFirmware(options.firmware);
        base->SetBand(options.fmin, options.fmax);
        base->SetTemperatureThreshold(options.temperThreshold);
        base->SetBindingDelay(std::chrono::milliseconds(options.bindingDelayMs));
        base->SetStateWord(options.state);
        base->SetCallDuration(std::chrono::milliseconds(options.callDurationMs));
        devices.push_back(base);
    }
    if (options.subscriber)
        devices.push_back(&simulator->AddSubscriber(options.subscriber));
    if (options.demodulator)
        devices.push_back(&simulator->AddDemodulator(options.demodulator));
    for (Device* device : devices)
        device->SetIdleGap(std::chrono::milliseconds(options.idleGapMs));
    if (!options.recordFile.empty())
        simulator->SetRecordFile(options.recordFile);

    for (const auto& fault : options.faults) {
        Device* device = find(fault.comNumber);
        const auto number = [&] {
            const auto value = DigitsValue(fault.value, 9);
            if (!value)
                throw std::invalid_argument("fault " + fault.name + " needs a number");
            return static_cast<int>(*value);
        };
        if (fault.name == "silent") {
            device->SetSilent(true);
        } else if (fault.name == "delay") {
            device->SetReplyDelay(std::chrono::milliseconds(number()));
        } else if (fault.name == "half-line") {
            device->SetHalfLine(true);
        } else if (fault.name == "video-err") {
            device->FailVideoCommands(number());
        } else if (fault.name == "garbage") {
            device->SetGarbageReplies(true);
        } else if (fault.name == "identity") {
            device->SetIdentity(fault.value);
        } else if (fault.name == "unplugged") {
            device->Unplug();
        } else if (fault.name == "corrupt" && device == base) {
            const std::size_t comma = fault.value.find(',');
            if (comma == std::string::npos)
                throw std::invalid_argument("corrupt needs ROW,INDEX");
            try {
                base->SetReadbackCorruption(std::stoi(fault.value.substr(0, comma)),
                                            std::stoi(fault.value.substr(comma + 1)));
            } catch (const std::logic_error&) {
                throw std::invalid_argument("corrupt needs ROW,INDEX");
            }
        } else {
            throw std::invalid_argument("unknown fault: " + fault.name);
        }
    }
    for (const auto& entry : options.overrides)
        find(entry.comNumber)->SetReplyOverride(entry.name, entry.value);
}

} // namespace sim
