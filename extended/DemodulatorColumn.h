#pragma once
// The right-hand column of the extended parameters window: the COFDM demodulator on a port of
// its own (9600 bit/s), its receive settings and IP address, and the video-link password set
// on the base station and the demodulator together.

#include "extended/ActionJournal.h"
#include "extended/DemodulatorColumnView.h"
#include "extended/DirectLink.h"

#include "console/Console.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

namespace extended {

// "Застосувати" of the demodulator column: the receive settings as the column shows them.
struct ReceiveSettingsRequest {
    QString frequencyMhz;
    QString bandwidthKHz;
    int videoStandard = -1;
    QString videoStandardText;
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
                      DemodulatorColumnView& view, QTimer& statusPoll);

    void StatusButtonClick(bool down); // SBStatusUnit3 pressed (down) or released
    void ScanClick();
    // entry: the port list's entry shown.
    void ConnectClick(const QString& entry);
    void DisconnectClick(const QString& entry);
    void ApplyReceiveSettings(const ReceiveSettingsRequest& request); // SpeedButton3
    // SpeedButton5 with the password edit's text: sent to the base station, then to the
    // demodulator, each on its link's thread; the edit gives the password up as it goes out.
    void SetPassword(const QString& typed);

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
    DemodulatorColumnView& view_;
    DirectLink link_;
    DemodulatorStatus status_;
};

} // namespace extended
