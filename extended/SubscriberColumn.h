#pragma once
// The middle column of the extended parameters window: the directly connected subscriber
// modem, its UART1 speed and the settings of the COFDM modulator it drives, with the bitrate
// those settings give.

#include "extended/ActionJournal.h"
#include "extended/DirectLink.h"
#include "extended/SubscriberColumnView.h"
#include "extended/UartChoice.h"

#include "console/Console.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

namespace extended {

struct SubscriberSettings;

// The modulator settings as the column shows them: the texts as typed, the lists' items chosen
// (their indices go to the subscriber, their texts to the journal).
struct ModulatorChoice {
    QString gainDb;
    QString bandwidthKHz;
    int guardInterval = -1;
    int codeRate = -1;
    int constellation = -1;
    QString guardIntervalText;
    QString codeRateText;
    QString constellationText;
};

// The UART1 speed list item of a subscriber's "GET_US:" reply: the text between "SLV:" and
// "\r" named exactly; -1 for anything else (also a reply without its carriage return).
int SubscriberUartIndex(std::string_view reply);

class SubscriberColumn {
public:
    SubscriberColumn(orv::Console& console, const ActionJournal& journal,
                     SubscriberColumnView& view, QTimer& statusPoll);

    void StatusButtonClick(bool down); // SBStatusSlave pressed (down) or released
    void ScanClick();
    // entry: the port list's entry shown.
    void ConnectClick(const QString& entry);
    void DisconnectClick(const QString& entry);
    void UpdateBitrate(const ModulatorChoice& choice);
    void ApplyModulator(const ModulatorChoice& choice); // SpeedButton4
    void ApplyUart(const UartChoice& uart);             // SpeedButton2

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
    SubscriberColumnView& view_;
    DirectLink link_;
    std::string firmware_; // SubscriberFirmwareText
    std::string serial_;   // SubscriberSerialText
};

} // namespace extended
