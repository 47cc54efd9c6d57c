#pragma once
// The radio link controls of the main window's base column: transmission on and off, transmit
// power of base and subscriber, data rate, multi-subscriber mode, antennas and indicator LEDs.
// Each change sends its command to the base station and logs the exchange, as one job of the
// base link carrying the values read when it was asked for (its pauses are sleeps of that job);
// what it shows afterwards is shown once the job has ended.

#include "app/RadioView.h"

#include "console/Console.h"

#include <QObject>

#include <string>

namespace app {

// Power level and track bar position: level = 7 − position.
inline constexpr int kTopPowerPosition = 7;

class RadioControls {
public:
    RadioControls(orv::Console& console, RadioView& view) : console_(console), view_(view) {}

    // What the main window's radio link requests ask for.
    void BasePowerChanged();
    void SubscriberPowerChanged();
    void RfOn();
    void RfOff();
    void RateChosen(int button); // 1..3
    void MultiSubscriberToggled();
    void SubscriberChosen();
    void AntennaControlToggled();
    void AntennaChosen(int antenna);
    void LedsChosen(int mode); // 0 on, 1 off

private:
    void PowerChanged(PowerOf whose);
    // ClearLog and the command's logged exchange, as a job of the base link.
    void ClearLogAndSend(std::string command);

    orv::Console& console_;
    RadioView& view_;
    QObject jobs_; // the jobs' outcomes are shown through it, while the controls live
};

} // namespace app
