#pragma once
// What the system knows of its serial ports, for naming them in lists: each port's system name
// or device and a description of the device behind it (maker, product, the adapter's serial
// number). One implementation a platform: the serial port module's port information on Linux
// (SystemPorts.cpp), the device installation API on Windows (SystemPortsWin32.cpp).

#include <QString>

#include <vector>

namespace orv {

struct SystemPort {
    QString location; // /dev/ttyUSB0, or the name the ports go by: ttyUSB0, COM3
    QString description;
};

// Takes one look at the system's serial ports; none where the system cannot tell.
std::vector<SystemPort> SystemPorts();

} // namespace orv
