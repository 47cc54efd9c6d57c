#include "extended/DirectLink.h"

#include "ui/BusyCursor.h"
#include "ui/ComboPortList.h"
#include "ui/PollHold.h"

#include "link/Pauses.h"
#include "link/PortScan.h"
#include "link/RememberedPorts.h"
#include "link/ReplyFields.h"
#include "link/TextHelpers.h"

namespace extended {

namespace {

constexpr int kScanStartMs = 1000;

} // namespace

DirectLink::DirectLink(orv::Console& console, const LinkProfile& profile, QComboBox& ports,
                       ui::PictureButton& button, QTimer& poll)
    : console_(console), profile_(profile), link_(console.Link(profile.link)), ports_(ports),
      button_(button), poll_(poll) {}

void DirectLink::ConnectByScan(const std::function<void()>& readSettings, int only) {
    orv::ExchangeLog& log = console_.log;
    const ui::BusyCursor busy;
    log.ClearLog();
    {
        // A reply that stops the read must not leave the status poll off.
        const ui::PollHold hold(poll_);
        orv::DelayProcessingEvents(kScanStartMs);
        const orv::PortIdentifier identifier(console_.ports, log, profile_.device);
        ui::ComboPortList list(ports_);
        identifier.ListAndAnnounce(list);

        if (!Connected()) {
            const QString rememberedAs = QString::fromUtf8(profile_.rememberedAs);
            orv::PortHandle& port = link_.Port();
            const int com =
                only > 0 ? identifier.TryOnly(list, port, only)
                         : identifier.Identify(list, port, orv::RememberedPort(rememberedAs));
            if (com > 0) {
                orv::RememberPort(rememberedAs, com);
                link_.Identified();
                orv::DelayProcessingEvents(profile_.afterFoundMs);
                readSettings();
            } else {
                log.SetLogStyle(orv::LogColour::Red, true, 12);
                log.AppendLogLine(profile_.notFound);
                log.AppendLogLine(QString());
                button_.setChecked(false);
            }
        }
    }
    orv::DelayProcessingEvents(profile_.finalMs);
}

void DirectLink::Reconnect(int com, const std::function<void()>& readSettings) {
    if (Connected())
        return;
    button_.setChecked(true);
    ConnectByScan(readSettings, com);
}

orv::PortAnswer DirectLink::Ask(int com, std::string& serial) {
    orv::PortHandle& port = link_.Port();
    if (Connected() || !port.empty())
        return orv::PortAnswer::NotOpened;
    const orv::PortIdentifier identifier(console_.ports, console_.log, profile_.device);
    return identifier.Ask(com, port, serial);
}

void DirectLink::CloseLogged() {
    const bool closed = orv::CloseComPort(link_.Port());
    console_.log.AppendLogLine(closed ? profile_.dropped : profile_.dropFailed);
    console_.log.AppendLogLine(QString());
}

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
    const int com = link_.Port().number;
    CloseLogged();
    link_.StoppedAnswering(com);
}

void DirectLink::ScanButton() {
    ui::ComboPortList list(ports_);
    orv::ScanComPorts(console_.ports, list, console_.log, profile_.scanButtonLastPort);
}

void DirectLink::ConnectButton() {
    orv::ExchangeLog& log = console_.log;
    log.ClearLog();
    const QString entry = ports_.currentText();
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
    opened.resync = profile_.device.resync;
    orv::PortHandle& port = link_.Port();
    if (!port.empty())
        orv::CloseComPort(port);
    port = opened;
    log.AppendLogLine("Пристрій підключено.");
    log.AppendLogLine(QStringLiteral("COM Port № - ") + entry);
    log.AppendLogLine(QString());
    link_.Opened();
    button_.SetPicture(ui::LedPicture::LedGreen);
}

void DirectLink::DisconnectButton() {
    orv::ExchangeLog& log = console_.log;
    log.ClearLog();
    if (ports_.currentText().isEmpty())
        return;
    log.AppendLogLine(orv::CloseComPort(link_.Port()) ? "Пристрій відключено."
                                                      : "Помилка при відключенні.");
    log.AppendLogLine(QString());
    link_.Disconnected();
    button_.SetPicture(ui::LedPicture::LedRed);
    button_.setChecked(false);
}

} // namespace extended
