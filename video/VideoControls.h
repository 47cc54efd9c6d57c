#pragma once
// The video panel of the main window: transmitter output on and off, output level and video
// input (each sent with the shared send-and-retry and shown on the two indicators), and the
// working-frequency changes, by hand or at a period, served by the 4-second timer. Each command
// goes out as one job of the base link with the values read when it was asked for (its settle
// pauses are sleeps of that job); the indicators show how it went once the job has ended.

#include "channels/RandomSource.h"
#include "ui/LedPictures.h"
#include "video/VideoView.h"

#include "console/Console.h"

#include <QComboBox>
#include <QObject>

#include <string>

namespace video {

// Shows the working list the frequency table editor publishes in CBFreqVid: its items, the first
// selected (none when the list is empty).
void ShowWorkingList(QComboBox& CBFreqVid, const QStringList& frequencies);

// Shown when a frequency is asked for while the working list is empty.
inline constexpr const char* kNoFrequencyMessage = "Не введено ні однієї частоти!";

class VideoControls {
public:
    VideoControls(orv::Console& console, VideoView& view) : console_(console), view_(view) {}

    void TransmitterOn();  // SpeedButton7Click, "RF On"
    void TransmitterOff(); // SpeedButton8Click, "RF Off"
    void LevelChosen();    // CBoxLevelVideoClick
    void InputChosen();    // RButtonHDMIClick (all three input buttons)

    // Clears the log and sends command with the shared send-and-retry, as a job of the base
    // link. A command of the panel settles: a 500 ms pause before it and the pause after its
    // first send; settleAfterMs more after its last. Success shows LedGreen and successPower,
    // failure LedRed and LedGray.
    void SendVideoCommand(std::string command, ui::LedPicture successPower, bool settle,
                          int settleAfterMs = 0);
    // The guard of every video control: with the radio link off it shows the message, sets
    // LedRed / LedGray and returns false.
    bool LinkOnOrRefuse();
    void ShowFailure();

private:
    void ShowOutcome(bool taken, ui::LedPicture successPower);

    orv::Console& console_;
    VideoView& view_;
    QObject jobs_; // the jobs' outcomes are shown through it, while the controls live
};

class FrequencyChanger {
public:
    FrequencyChanger(orv::Console& console, VideoView& view, channels::RandomSource& random,
                     VideoControls& controls)
        : console_(console), view_(view), random_(random), controls_(controls) {}

    void Request();       // SpeedButton6Click (also the indicator SB_Video_Status)
    void PeriodChosen();  // ComboBox1Change
    void AutomaticTick(); // Timer1Timer
    // TimerChangeFreqTimer: picks the frequency (at random when so chosen) and sends it.
    void Serve();

private:
    orv::Console& console_;
    VideoView& view_;
    channels::RandomSource& random_;
    VideoControls& controls_;
};

} // namespace video
