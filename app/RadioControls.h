#pragma once
// The radio link controls of the main window's base column: transmission on and off, transmit
// power of base and subscriber, data rate, multi-subscriber mode, antennas and indicator LEDs.
// Each change sends one command to the base station and logs the exchange.

#include "link/Console.h"

#include <string>
#include <string_view>

namespace app {

class TForm1;

// Power level and track bar position: level = 7 − position.
inline constexpr int kTopPowerPosition = 7;

class RadioControls {
public:
    RadioControls(orv::Console& console, TForm1& form) : console_(console), form_(form) {}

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
    void PowerChanged(bool base);
    void ClearLogAndSend(std::string_view command);

    orv::Console& console_;
    TForm1& form_;
};

} // namespace app
