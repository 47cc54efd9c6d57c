#pragma once
// The radio link controls of the main window's base column: transmission on and off, transmit
// power of base and subscriber, data rate, multi-subscriber mode, antennas and indicator LEDs.
// Each change sends one command to the base station and logs the exchange.

#include "console/Console.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <array>
#include <string>
#include <string_view>

namespace ui {
class PictureButton;
}

namespace app {

// The main window's controls that the radio link behaviour reads and writes.
struct RadioPanel {
    QSlider* TrackBarPowBase = nullptr;
    QSlider* TrackBarPowSlave = nullptr;
    QLineEdit* Edit1 = nullptr; // base power level
    QLineEdit* Edit2 = nullptr; // subscriber power level
    QComboBox* CBoxLevelVideo = nullptr;
    QComboBox* CBFreqVid = nullptr;
    ui::PictureButton* SB_Video_Status = nullptr;
    QCheckBox* CheckBox_Multi_ABN = nullptr;
    std::array<QRadioButton*, 8> subscriberButtons{}; // RB_ABN_1..8
    QCheckBox* CheckBox_Remoute_ANT = nullptr;
    QRadioButton* RB_ANT1 = nullptr;
    QRadioButton* RB_ANT2 = nullptr;
};

// Power level and track bar position: level = 7 − position.
inline constexpr int kTopPowerPosition = 7;

class RadioControls {
public:
    RadioControls(orv::Console& console, const RadioPanel& panel)
        : console_(console), panel_(panel) {}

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
    RadioPanel panel_;
};

} // namespace app
