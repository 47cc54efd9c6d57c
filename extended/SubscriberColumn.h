#pragma once
// The middle column of the extended parameters window: the directly connected subscriber
// modem, its UART1 speed and the settings of the COFDM modulator it drives, with the bitrate
// those settings give.

#include "extended/ActionJournal.h"
#include "extended/DirectLink.h"

#include "ui/PictureButton.h"

#include "console/Console.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

namespace extended {

struct SubscriberSettings;

struct SubscriberControls {
    QComboBox* CBComUnit2;
    ui::PictureButton* SBStatusSlave;
    QLabel* Label8;
    QLabel* Label22;
    QLineEdit* Edit2;     // bandwidth, kHz
    QLineEdit* Edit3;     // gain, dB
    QLineEdit* Edit4;     // bitrate
    QComboBox* ComboBox1; // guard interval
    QComboBox* ComboBox2; // code rate
    QComboBox* ComboBox3; // constellation
    QComboBox* CBoxUART1_S;
};

// The UART1 speed list item of a subscriber's "GET_US:" reply: the text between "SLV:" and
// "\r" named exactly; -1 for anything else (also a reply without its carriage return).
int SubscriberUartIndex(std::string_view reply);

class SubscriberColumn {
public:
    SubscriberColumn(orv::Console& console, const ActionJournal& journal,
                     const SubscriberControls& controls, QTimer& statusPoll);

    void StatusButtonClick(); // SBStatusSlave pressed or released
    void ScanClick();
    void ConnectClick();
    void DisconnectClick();
    void UpdateBitrate();
    void ApplyModulator(); // SpeedButton4
    void ApplyUart();      // SpeedButton2

    // Drops the connection as closing the window does; true when there was one.
    bool Drop();
    // The status poll found the subscriber gone.
    void ShowLost();
    // Bringing a lost subscriber back (see DirectLink).
    orv::PortAnswer Ask(int com, std::string& serial) const { return link_.Ask(com, serial); }
    void Reconnect(int com);

    const std::string& FirmwareText() const { return firmware_; }
    const std::string& SerialText() const { return serial_; }

private:
    // The found subscriber's settings, read on its link's thread (see SettingsRead).
    void ReadSettings(SettingsDone done);
    // What the read found, up to where it stopped.
    void ShowSettings(const SubscriberSettings& read);

    orv::Console& console_;
    const ActionJournal& journal_;
    SubscriberControls controls_;
    DirectLink link_;
    std::string firmware_; // SubscriberFirmwareText
    std::string serial_;   // SubscriberSerialText
};

} // namespace extended
