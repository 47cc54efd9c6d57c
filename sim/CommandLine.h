// Command-line options of orvenna-sim and how they set up a Simulator.
#pragma once

#include <string>
#include <vector>

#include "sim/Simulator.h"

namespace sim {

struct DeviceSetting {
    int comNumber = 0;
    std::string name;  // fault kind, or the command of an override
    std::string value; // fault value, or the reply of an override (escapes undone)
};

// Faults, reply overrides and a state word of the base brought in while the simulator runs:
// the settings that follow "--after SECONDS" on the command line.
struct LaterSettings {
    int afterMs = 0; // since the start
    std::vector<DeviceSetting> faults;
    std::vector<DeviceSetting> overrides;
    std::string state; // empty: unchanged
};

struct SimOptions {
    std::string portDir;
    int base = 0; // COM numbers; 0 = no such device
    int subscriber = 0;
    int demodulator = 0;
    std::string recordFile;
    int firmware = 4;
    std::string fmin = "470000";
    std::string fmax = "700000";
    std::string temperThreshold = "70";
    int bindingDelayMs = 3000;
    int callDurationMs = 0;
    std::string state = "MST_OFF";
    int idleGapMs = 20;
    std::vector<DeviceSetting> faults;
    std::vector<DeviceSetting> overrides;
    std::vector<LaterSettings> later;   // in the order given
    bool laterFromFirstRequest = false; // --after counts from the first request, not the start
    int chaosMs = 0;                    // > 0: random faults switched about this often
    unsigned chaosSeed = 1;
    bool help = false;
    bool version = false;
};

// Parses argv; on failure returns false with *error set.
bool ParseCommandLine(const std::vector<std::string>& args, SimOptions* options,
                      std::string* error);
std::string UsageText();
// Adds the devices the options name and applies their settings and faults. Checks the later
// settings as well (a device they name must exist): throws std::invalid_argument.
void ApplyOptions(const SimOptions& options, Simulator* simulator);
// Applies settings to the simulator's devices now; throws std::invalid_argument for a setting
// that names no device or no known fault.
void ApplyLater(const LaterSettings& settings, Simulator* simulator);

} // namespace sim
