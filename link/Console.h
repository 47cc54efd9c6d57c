#pragma once
// The console's process-wide state: the guard flags, the three port handles and the values
// read from the base station. Owned by main() and handed by reference to whoever needs it.

#include "link/Dialogs.h"
#include "link/ExchangeLog.h"
#include "link/HeldDialogs.h"
#include "link/PortNames.h"
#include "link/SerialPort.h"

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

    PortHandle BasePort;
    PortHandle SubscriberPort;
    PortHandle DemodulatorPort;

    bool BaseConnected = false;
    bool StatusPollingEnabled = false;
    bool RadioLinkOn = false;
    bool ControlsUpdating = false;
    bool VideoFreqChangeRequested = false;
    bool SubscriberConnected = false;
    bool DemodulatorConnected = false;

    // Read from the base station at connection.
    int BasePowerLevel = 0;
    int SubscriberPowerLevel = 0;
    std::string SerialNumber;
    std::string FirmwareVersionText;
    int FirmwareVersion = 0;
    int SkpSetting = 20;
    int ActiveSubscriber = 1;

    // Frequency ranges and their limits, MHz.
    double ServFreqMin = 470.0, ServFreqMax = 700.0;
    double WorkFreqMin = 470.0, WorkFreqMax = 700.0;
    double ServFreqLowLimit = 470.0, ServFreqHighLimit = 700.0;
    double WorkFreqLowLimit = 470.0, WorkFreqHighLimit = 700.0;

    // Blink phase of the transmit indicator (status poll).
    int PowerBlinkPhase = 1;
};

} // namespace orv
