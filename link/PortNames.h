#pragma once
// Port numbers (COM1..COM63) and the system device each one names.
//
// With a port directory set (--port-dir DIR or ORVENNA_PORT_DIR), COMn is the file DIR/COMn,
// normally a symlink to a tty or pty; the simulator publishes its devices that way.
// Without one, the fixed mapping below stays the same from run to run:
//   COM1..COM16  = /dev/ttyUSB0..15   (USB-serial adapters, the usual case)
//   COM17..COM32 = /dev/ttyACM0..15   (USB CDC devices)
//   COM33..COM63 = /dev/ttyS0..30     (on-board UARTs)
// On Windows the system mapping is the system's own name, \\.\COMn, for COM1..COM63.

#include <string>
#include <utility>

namespace orv {

class ExchangeTap;

constexpr int kLastScannedPort = 63;

class PortMap {
public:
    // The fixed system mapping.
    PortMap() = default;
    // COMn is DIR/COMn; an empty directory is the system mapping.
    explicit PortMap(std::string directory) : directory_(std::move(directory)) {}
    // The directory given, or ORVENNA_PORT_DIR when none was and it is set.
    static PortMap WithEnvironment(std::string directory);

    const std::string& Directory() const { return directory_; }
    // Device path of COMn; empty for numbers outside 1..63 under the system mapping.
    std::string Path(int portNumber) const;

    // Who is told of the exchanges on the ports opened through this map from now on (none:
    // nullptr). The tap must outlive those ports.
    void SetTap(ExchangeTap* tap) { tap_ = tap; }
    ExchangeTap* Tap() const { return tap_; }

private:
    std::string directory_;
    ExchangeTap* tap_ = nullptr;
};

} // namespace orv
