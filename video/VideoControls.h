#pragma once
// The video panel of the main window: transmitter output on and off, output level and video
// input (each sent with the shared send-and-retry and shown on the two indicators), and the
// working-frequency changes, by hand or at a period, served by the 4-second timer.

#include "channels/RandomSource.h"
#include "ui/LedPictures.h"
#include "ui/PictureButton.h"

#include "console/Console.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <string>

namespace video {

// The controls of the video panel that the video behaviour reads or updates.
struct VideoPanel {
    ui::PictureButton* SB_Video_Status = nullptr; // how the last video command went
    ui::PictureButton* SB_Video_Power = nullptr;  // transmitter output
    QComboBox* CBoxLevelVideo = nullptr;
    QRadioButton* RButtonHDMI = nullptr;
    QRadioButton* RButtonCVBS = nullptr;
    QRadioButton* RButtonAuto = nullptr;
    QComboBox* CBFreqVid = nullptr; // the working frequencies, MHz
    QCheckBox* CheckBox3 = nullptr; // "Випадково"
    QCheckBox* CheckBox4 = nullptr; // "Змінювати автоматично"
    QComboBox* ComboBox1 = nullptr; // period of the automatic change, s
    QTimer* Timer1 = nullptr;       // the automatic change
};

// Shows the working list the frequency table editor publishes in CBFreqVid: its items, the first
// selected (none when the list is empty).
void ShowWorkingList(QComboBox& CBFreqVid, const QStringList& frequencies);

// Shown when a frequency is asked for while the working list is empty.
inline constexpr const char* kNoFrequencyMessage = "Не введено ні однієї частоти!";

class VideoControls {
public:
    VideoControls(orv::Console& console, const VideoPanel& panel)
        : console_(console), panel_(panel) {}

    void TransmitterOn();  // SpeedButton7Click, "RF On"
    void TransmitterOff(); // SpeedButton8Click, "RF Off"
    void LevelChosen();    // CBoxLevelVideoClick
    void InputChosen();    // RButtonHDMIClick (all three input buttons)

    // Sends with the shared send-and-retry; success shows LedGreen and successPower, failure
    // LedRed and LedGray.
    void SendVideoCommand(const std::function<std::string()>& command, ui::LedPicture successPower,
                          bool pauseAfterFirst);
    // The guard of every video control: with the radio link off it shows the message, sets
    // LedRed / LedGray and returns false.
    bool LinkOnOrRefuse();
    void ShowFailure();

private:
    // ClearLog, a 500 ms plain sleep, then the command.
    void ClearLogPauseAndSend(const std::string& command, ui::LedPicture successPower);

    orv::Console& console_;
    VideoPanel panel_;
};

class FrequencyChanger {
public:
    FrequencyChanger(orv::Console& console, const VideoPanel& panel, channels::RandomSource& random,
                     VideoControls& controls)
        : console_(console), panel_(panel), random_(random), controls_(controls) {}

    void Request();       // SpeedButton6Click (also the indicator SB_Video_Status)
    void PeriodChosen();  // ComboBox1Change
    void AutomaticTick(); // Timer1Timer
    void Serve();         // TimerChangeFreqTimer

private:
    orv::Console& console_;
    VideoPanel panel_;
    channels::RandomSource& random_;
    VideoControls& controls_;
};

} // namespace video
