#pragma once
// The right-hand column of the extended parameters window: the COFDM demodulator on a port of
// its own (9600 bit/s), its receive settings and IP address, and the video-link password set
// on the base station and the demodulator together.

#include "extended/ActionJournal.h"
#include "extended/DirectLink.h"

#include "ui/PictureButton.h"

#include "console/Console.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

namespace extended {

struct DemodulatorControls {
    QComboBox* CBComUnit3;
    ui::PictureButton* SBStatusUnit3;
    QLineEdit* Edit6;     // frequency, MHz
    QLineEdit* Edit5;     // bandwidth, kHz
    QComboBox* ComboBox4; // video output standard
    QLineEdit* Edit1;     // IP address
    QLineEdit* MaskEdit1; // password
};

struct DemodulatorSettings;

// What the status reply "ATGR…" held, as far as it was read.
struct DemodulatorStatus {
    double frequencyHz = 0.0; // DemodFreqHz
    double bandwidthHz = 0.0; // DemodBandwidthHz
    std::string aes;          // DemodAesText
    std::string cvbs;         // DemodCvbsText
};

// A password the devices accept: exactly six decimal digits.
bool IsCompletePassword(std::string_view password);

class DemodulatorColumn {
public:
    DemodulatorColumn(orv::Console& console, const ActionJournal& journal,
                      const DemodulatorControls& controls, QTimer& statusPoll);

    void StatusButtonClick(); // SBStatusUnit3 pressed or released
    void ScanClick();
    void ConnectClick();
    void DisconnectClick();
    void ApplyReceiveSettings(); // SpeedButton3
    void SetPassword();          // SpeedButton5

    // Drops the connection as closing the window does; true when there was one.
    bool Drop();
    // Bringing a lost demodulator back (see DirectLink); it has no serial number.
    orv::PortAnswer Ask(int com, std::string& serial) const { return link_.Ask(com, serial); }
    void Reconnect(int com);

    const DemodulatorStatus& Status() const { return status_; }

private:
    // The found demodulator's settings, read on its link's thread (see SettingsRead).
    void ReadSettings(SettingsDone done);
    // What the read found, up to where it stopped; a demodulator lost meanwhile is dropped.
    void ShowSettings(const DemodulatorSettings& read);
    // The demodulator went away or fell silent: dropped, and its link announces the loss.
    void DropLost();
    // ... while its settings were read: its button shows it not connected too.
    void DropLostWhileReading();

    orv::Console& console_;
    const ActionJournal& journal_;
    DemodulatorControls controls_;
    DirectLink link_;
    DemodulatorStatus status_;
};

} // namespace extended
