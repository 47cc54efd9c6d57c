#pragma once
// A device that the extended parameters window reaches over a serial port of its own (the
// subscriber modem, the COFDM demodulator): finding it by a scan and an identity probe, the
// scan / connect / disconnect buttons and dropping the connection. The two devices differ only
// in the texts, pauses, speed and probe of their profile.

#include "extended/DirectLinkView.h"

#include "ui/BusyCursor.h"
#include "ui/Guarded.h"

#include "console/Console.h"
#include "console/PortIdentifier.h"
#include "link/Exchanges.h"
#include "link/PartialRead.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace extended {

struct LinkProfile {
    orv::Device link; // whose link in the console
    // How the connection scan finds the device.
    orv::DeviceProfile device;
    const char* rememberedAs = "";                  // the device's key among the remembered ports
    int scanButtonLastPort = orv::kLastScannedPort; // the scan button's range
    int afterFoundMs = 0;        // pause between identification and the settings read
    int finalMs = 0;             // pause after the poll is enabled again
    const char* notFound = "";   // the scan found nothing
    const char* dropped = "";    // a connection dropped, close succeeded
    const char* dropFailed = ""; // ... close failed
};

inline constexpr int kConnectionScanLastPort = 127;

// Called once a settings read has ended, with the error that stopped it, if any.
using SettingsDone = std::function<void(std::optional<QString>)>;
// Reads a found device's settings (its exchanges as a job of the device's link), then calls
// done here.
using SettingsRead = std::function<void(SettingsDone done)>;

class DirectLink {
public:
    // view: the column's port list and latching connection button; poll: the main window's
    // status poll timer, stopped while the ports are scanned and probed.
    DirectLink(orv::Console& console, const LinkProfile& profile, DirectLinkView& view,
               QTimer& poll);

    bool Connected() const { return link_.Connected(); }
    // A connection by scan is under way: its scan, probing or settings read. The link's queue
    // does not tell it: the link runs other jobs too (the poll's steps, the scan button's
    // listing, the applies), while which a click of the button is served, as it is during the
    // connection's last pause.
    bool Connecting() const { return connecting_; }
    // What the column's jobs hand back goes with this object.
    QObject* JobContext() { return &jobs_; }

    // The latching button was pressed: scan COM1..127, probe each free port until one answers
    // with the identity (only COM<only> when given), then readSettings, under the busy cursor.
    // The scan and the probing run on the link's thread. The poll timer runs again afterwards,
    // also when readSettings stops on an error.
    void ConnectByScan(const SettingsRead& readSettings, int only = 0);
    // Connects on COM<com> alone as a press of the latching button does: the button pressed,
    // the scan's lines, then readSettings. Nothing when connected.
    void Reconnect(int com, const SettingsRead& readSettings);
    // Asks COM<com> whether the device answers there, and its serial number when it has one;
    // the port is closed again and nothing reaches the log. It runs as a job of the device's
    // link.
    orv::PortAnswer Ask(int com, std::string& serial) const;
    // Closes the port, logs the outcome with an empty line and lets the device go. Nothing when
    // not connected; true when a connection was dropped.
    bool Drop();
    // As Drop, for a device that stopped answering: its link announces the loss.
    void DropLost();

    // read(console, settings) on the link's thread with the link's port, filling in settings as
    // it goes; then show(settings) here, as far as the read came, and done with the error that
    // stopped the read, if any.
    template <typename Settings, typename Read, typename Show>
    void ReadThenShow(Read read, Show show, SettingsDone done) {
        orv::Console* console = &console_;
        link_.RunOnPort(
            &jobs_,
            [console, read] {
                return orv::ReadPartly<Settings>(
                    [console, read](Settings& settings) { read(*console, settings); });
            },
            [show, done = std::move(done)](orv::JobOutcome<orv::PartialRead<Settings>>& outcome) {
                done(ui::ErrorOf([&] {
                    const orv::PartialRead<Settings>& settings = outcome.Get();
                    show(settings.read);
                    settings.ThrowIfStopped();
                }));
            });
    }

    void ScanButton();
    // entry: the port list's entry shown when the button was pressed.
    void ConnectButton(const QString& entry);
    void DisconnectButton(const QString& entry);

private:
    // The link takes the port found (true), or the log says none answered.
    bool TakeFound(orv::FoundPort& found);
    // The scan ends: the poll runs again, and the error that stopped it is reported.
    void EndScan(const std::optional<QString>& error);
    // Closes the port of a connected device and logs the outcome.
    void CloseLogged();

    orv::Console& console_;
    const LinkProfile& profile_;
    orv::DeviceLink& link_;
    DirectLinkView& view_;
    QTimer& poll_;
    std::optional<ui::BusyCursor> busy_; // from the press until the scan's last pause ends
    bool connecting_ = false;
    QObject jobs_;
};

} // namespace extended
