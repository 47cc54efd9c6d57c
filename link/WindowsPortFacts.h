#pragma once
// Reading what Windows' device installation API reports of a COM port. The facts arrive as
// texts; turning them into a port list's description needs no Windows, so the rules are the
// same everywhere and checked on every platform.

#include "link/SystemPorts.h"

#include <QString>

namespace orv {

struct WindowsPortFacts {
    QString portName;         // the device's PortName registry value: "COM3"
    QString friendlyName;     // SPDRP_FRIENDLYNAME: "USB Serial Port (COM3)"
    QString instanceId;       // the device instance: "USB\VID_0403&PID_6001\A6008isP"
    QString parentInstanceId; // the device it hangs off, for a port of a composite device
    QString manufacturer;     // SPDRP_MFG: "FTDI", "(Standard port types)"
    QString busDescription;   // the product's name as its bus reports it: "FT232R USB UART"
};

// The COM name a friendly name ends with: "COM3" of "USB Serial Port (COM3)"; empty when it
// ends with none.
QString PortOfFriendlyName(const QString& friendlyName);

// The adapter's serial number in a device instance ID: "A6008isP" of
// "USB\VID_0403&PID_6001\A6008isP", "A6008ISPA" of "FTDIBUS\VID_0403+PID_6001+A6008ISPA\0000".
// Empty when Windows made the instance part up itself (it then holds '&':
// "USB\VID_2341&PID_0043&MI_00\6&2C5C7B3A&0&0000") or the bus is neither USB nor FTDI's.
QString SerialOfInstanceId(const QString& instanceId);

// The port's entry: its COM name (the PortName value, else the friendly name's) and the
// maker, the product (as the bus reports it, else the friendly name without its COM name)
// and the serial number (of the instance, else of its parent). A maker in brackets is
// Windows' word for none ("(Standard port types)"). No location when neither names a port.
SystemPort DescribeWindowsPort(const WindowsPortFacts& facts);

} // namespace orv
