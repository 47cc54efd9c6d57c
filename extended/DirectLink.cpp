/*
 * Takes one serial device from a port scan or a hand-picked port to an open connection, and lets
 * it go again. Scanning and probing run on the device link's thread through pointers and copies
 * gathered beforehand, while the outcome, the view and the connecting flag are handled back on the
 * window's side. A scan passes through ConnectByScan, TakeFound, the settings read and EndScan,
 * and the status poll stands still until EndScan starts it again. The manual buttons bypass the
 * identity probe, and all the routes share the one port held by the link.
 */
#include "extended/DirectLink.h"

#include "ui/ComboPortList.h"
#include "ui/Guarded.h"
#include "ui/PortScanJob.h"

#include "console/PortListMirror.h"
#include "console/PortScan.h"
#include "console/RememberedPorts.h"
#include "link/Pauses.h"
#include "protocol/ReplyFields.h"
#include "protocol/TextHelpers.h"

namespace extended {

namespace {

// Wait at the start of the scan job, on the link's thread, before the ports are listed.
constexpr int kScanStartMs = 1000;

} // namespace

// Only references are kept, so the console, profile, view and timer must outlive this object.
DirectLink::DirectLink(orv::Console& console, const LinkProfile& profile, DirectLinkView& view,
                       QTimer& poll)
    : console_(console), profile_(profile), link_(console.Link(profile.link)), view_(view),
      poll_(poll) {}

// With a device already connected the scan only refreshes the port list: Find is skipped, nothing
// is taken over and readSettings is not called. Otherwise readSettings follows after the profile's
// pause, and its completion call leads to EndScan, so whatever is passed in must call done or the
// poll stays stopped and the busy cursor stays on.
void DirectLink::ConnectByScan(const SettingsRead& readSettings, int only) {
    busy_.emplace();
    connecting_ = true;
    console_.log.ClearLog();
    // Stopped while the ports are scanned and probed; it runs again once the settings are read,
    // also when the read stops on an error.
    poll_.stop();
    // The listing and the probing run on the link's thread; the port found comes back open.
    const bool identify = !Connected();
    const int first = orv::RememberedPort(QString::fromUtf8(profile_.rememberedAs));
    orv::PortListMirror<ui::ComboPortList> list(view_.PortList(), &jobs_, &link_);
    // The job gets plain pointers taken here, so its body on the link's thread reads no member of
    // this object.
    const orv::PortMap* ports = &console_.ports;
    orv::ExchangeLog* log = &console_.log;
    const orv::DeviceProfile* device = &profile_.device;
    const char* owner = orv::DeviceKey(profile_.link);
    link_.Run(
        &jobs_,
        [=]() mutable {
            orv::SleepMs(kScanStartMs);
            const orv::PortIdentifier identifier(*ports, *log, *device);
            identifier.ListAndAnnounce(list);
            return identify ? identifier.Find(list, owner, only, first) : orv::FoundPort{};
        },
        [this, identify, readSettings](orv::JobOutcome<orv::FoundPort>& outcome) {
            // Stays false when the scan threw, when no device was found and when only the list was
            // wanted. All three end the scan at once, and only the first carries an error.
            bool reading = false;
            const std::optional<QString> error = ui::ErrorOf([&] {
                orv::FoundPort& found = outcome.Get();
                reading = identify && TakeFound(found);
            });
            if (!reading) {
                EndScan(error);
                return;
            }
            link_.After(profile_.afterFoundMs, &jobs_, [this, readSettings] {
                readSettings([this](std::optional<QString> readError) { EndScan(readError); });
            });
        });
}

// A port number of 0 means that no port gave the identity. That is an ordinary end and not an
// error: the log gets the text, the button comes up, and EndScan then runs without a report.
bool DirectLink::TakeFound(orv::FoundPort& found) {
    orv::ExchangeLog& log = console_.log;
    if (found.com == 0) {
        log.SetLogStyle(orv::LogColour::Red, true, 12);
        log.AppendLogLine(profile_.notFound);
        log.AppendLogLine(QString());
        view_.ShowButtonDown(false);
        return false;
    }
    // A port the link still holds is closed before its handle is overwritten. Identified comes
    // last, when the link already has the new port and its number is remembered for the next scan.
    orv::PortHandle& port = link_.Port();
    if (!port.empty())
        orv::CloseComPort(port);
    port = found.port;
    orv::RememberPort(QString::fromUtf8(profile_.rememberedAs), found.com);
    link_.Identified();
    return true;
}

// On an error the busy cursor goes before the report, so the dialog is not shown under it. Without
// one it stays for finalMs more, but connecting_ is already false by then, so a button click in
// that pause is acted on.
void DirectLink::EndScan(const std::optional<QString>& error) {
    connecting_ = false;
    poll_.start();
    if (error) {
        busy_.reset();
        console_.dialogs.ErrorReport(*error);
        return;
    }
    link_.After(profile_.finalMs, &jobs_, [this] { busy_.reset(); });
}

// Refuses also while a scan is under way, which would otherwise be started twice. The button is
// pressed from code first, and TakeFound raises it again if the device does not answer on that
// port.
void DirectLink::Reconnect(int com, const SettingsRead& readSettings) {
    if (Connected() || connecting_)
        return;
    view_.ShowButtonDown(true);
    ConnectByScan(readSettings, com);
}

// The link's own port is not used or replaced here, so an answer connects nothing by itself.
orv::PortAnswer DirectLink::Ask(int com, std::string& serial) const {
    const orv::PortIdentifier identifier(console_.ports, console_.log, profile_.device);
    return identifier.Ask(com, orv::DeviceKey(profile_.link), serial);
}

void DirectLink::CloseLogged() {
    const bool closed = orv::CloseComPort(link_.Port());
    console_.log.AppendLogLine(closed ? profile_.dropped : profile_.dropFailed);
    console_.log.AppendLogLine(QString());
}

// True means that there was a connection, even when closing its port failed; the log tells the two
// apart.
bool DirectLink::Drop() {
    if (!Connected())
        return false;
    CloseLogged();
    link_.Closed();
    return true;
}

void DirectLink::DropLost() {
    if (!Connected())
        return;
    // Read before the close, while the handle still names the port, because the announcement needs
    // the number.
    const int com = link_.Port().number;
    CloseLogged();
    link_.StoppedAnswering(com);
}

void DirectLink::ScanButton() {
    ui::ScanPortsOnLink(console_, link_, view_.PortList(), profile_.scanButtonLastPort);
}

// Any port that opens counts as connected: no probe is sent, no settings are read and the port is
// not remembered. The link is told Opened here, where a scan tells it Identified. An empty entry
// only clears the log.
void DirectLink::ConnectButton(const QString& entry) {
    orv::ExchangeLog& log = console_.log;
    log.ClearLog();
    if (entry.isEmpty())
        return;
    log.AppendLogLine(QStringLiteral("Підключаємось до порту № - ") + entry);
    log.AppendLogLine(QString());
    // Opened aside first: a failed open must not lose a connection that is already open.
    orv::PortHandle opened;
    if (!orv::OpenComPort(console_.ports, orv::TextToInt(entry), opened, profile_.device.baud)) {
        log.AppendLogLine(QStringLiteral("Немає підключення. COM Port № - ") + entry);
        log.AppendLogLine(QString());
        return;
    }
    // Opening takes only the speed from the profile, so the resync setting is added before the
    // handle is handed to the link.
    opened.resync = profile_.device.resync;
    orv::PortHandle& port = link_.Port();
    if (!port.empty())
        orv::CloseComPort(port);
    port = opened;
    log.AppendLogLine("Пристрій підключено.");
    log.AppendLogLine(QStringLiteral("COM Port № - ") + entry);
    log.AppendLogLine(QString());
    link_.Opened();
    view_.ShowIndicator(true);
}

// The entry only decides whether anything happens; the port closed is the link's own, whichever
// one the list shows. The link and the view go to the disconnected state even when the close
// reports a failure.
void DirectLink::DisconnectButton(const QString& entry) {
    orv::ExchangeLog& log = console_.log;
    log.ClearLog();
    if (entry.isEmpty())
        return;
    log.AppendLogLine(orv::CloseComPort(link_.Port()) ? "Пристрій відключено."
                                                      : "Помилка при відключенні.");
    log.AppendLogLine(QString());
    link_.Disconnected();
    view_.ShowIndicator(false);
    view_.ShowButtonDown(false);
}

} // namespace extended
