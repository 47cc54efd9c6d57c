#pragma once
// The console's process-wide state: the links of the three devices, the guard flags and the
// values read from the base station. Owned by main() and handed by reference to
// whoever needs it.

#include "journal/Dialogs.h"
#include "journal/ExchangeLog.h"
#include "journal/HeldDialogs.h"
#include "link/BaseLink.h"
#include "link/PortNames.h"
#include "link/SerialPort.h"
#include "protocol/Commands.h"

#include <string>

namespace orv {

struct Console {
    Console(ExchangeLog& exchangeLog, Dialogs& messageBoxes)
        : log(exchangeLog), heldDialogs(messageBoxes), dialogs(heldDialogs) {}

    ExchangeLog& log;
    // Every box goes through heldDialogs, which a timer's handler holds while it runs.
    HeldDialogs heldDialogs;
    Dialogs& dialogs;
    // Which device each COM number names.
    PortMap ports;

    // Each device's port, connection state and identity.
    BaseLink base{&kModemResync};
    DeviceLink subscriber{Device::Subscriber};
    DeviceLink demodulator{Device::Demodulator};

    DeviceLink& Link(Device device) {
        return device == Device::Subscriber    ? subscriber
               : device == Device::Demodulator ? demodulator
                                               : base;
    }
    const DeviceLink& Link(Device device) const { return const_cast<Console*>(this)->Link(device); }

    bool ControlsUpdating = false;
    bool VideoFreqChangeRequested = false;

    // Read from the base station at connection.
    int BasePowerLevel = 0;
    int SubscriberPowerLevel = 0;
    int FirmwareVersion = 0;
    int SkpSetting = 20;
    int ActiveSubscriber = 1;

    // Frequency ranges and their limits, MHz.
    double ServFreqMin = 470.0, ServFreqMax = 700.0;
    double WorkFreqMin = 470.0, WorkFreqMax = 700.0;
    double ServFreqLowLimit = 470.0, ServFreqHighLimit = 700.0;
    double WorkFreqLowLimit = 470.0, WorkFreqHighLimit = 700.0;
};

// Marks the scope in which the connection loads the device's values into the controls: their
// handlers send nothing meanwhile. The mark goes when the scope ends, also on an error.
class ControlsUpdating {
public:
    explicit ControlsUpdating(Console& console) : console_(console) {
        console_.ControlsUpdating = true;
    }
    ~ControlsUpdating() { console_.ControlsUpdating = false; }
    ControlsUpdating(const ControlsUpdating&) = delete;
    ControlsUpdating& operator=(const ControlsUpdating&) = delete;

private:
    Console& console_;
};

} // namespace orv
