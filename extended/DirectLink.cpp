#include "extended/DirectLink.h"

#include "ui/BusyCursor.h"
#include "ui/ComboPortList.h"
#include "ui/PollHold.h"

#include "link/Pauses.h"
#include "link/PortScan.h"
#include "link/ReplyFields.h"
#include "link/TextHelpers.h"

namespace extended {

namespace {

constexpr int kScanStartMs = 1000;
constexpr int kAfterListMs = 100;
constexpr int kWrongTypePauseMs = 20;

} // namespace

DirectLink::DirectLink(orv::Console& console, const LinkProfile& profile, QComboBox& ports,
                       ui::PictureButton& button, QTimer& poll)
    : console_(console), profile_(profile), ports_(ports), button_(button), poll_(poll) {}

void DirectLink::ConnectByScan(const std::function<void()>& readSettings) {
    orv::ExchangeLog& log = console_.log;
    const ui::BusyCursor busy;
    log.ClearLog();
    {
        // A reply that stops the read must not leave the status poll off.
        const ui::PollHold hold(poll_);
        orv::DelayProcessingEvents(kScanStartMs);
        ports_.clear();
        log.SetLogStyle(std::nullopt, true);
        log.AppendLogLine("Визначаємо перелік вільних COM-портів");
        log.AppendLogLine(QString());
        ui::ComboPortList list(ports_);
        orv::ListFreePorts(console_.ports, list, log, kConnectionScanLastPort);
        orv::DelayProcessingEvents(kAfterListMs);
        log.AppendLogLine(QString());
        log.SetLogStyle(orv::LogColour::Green, true, 10);
        log.AppendLogLine(profile_.connecting);
        log.AppendLogLine(QString());
        orv::DelayProcessingEvents(profile_.afterConnectingMs);

        if (!Connected()) {
            bool identified = false;
            // The list is read afresh on every pass: a handler run during a pause may change it.
            for (int i = 0; i < ports_.count() && !identified; ++i) {
                if (i > 0)
                    orv::DelayProcessingEvents(profile_.betweenEntriesMs);
                if (i >= ports_.count())
                    break;
                ports_.setCurrentIndex(i);
                identified = TryPort(ports_.itemText(i));
            }
            if (identified) {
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

bool DirectLink::TryPort(const QString& entry) {
    orv::ExchangeLog& log = console_.log;
    orv::PortHandle& port = console_.*profile_.port;
    log.SetLogStyle(std::nullopt, true);
    log.AppendLogLine(QStringLiteral("Підключаємося до порту № - ") + entry);
    if (!orv::OpenComPort(console_.ports, orv::TextToInt(entry), port, profile_.baud)) {
        log.AppendLogLine(QString::fromUtf8(profile_.openFailed) + entry);
        log.AppendLogLine(QString());
        return false;
    }
    log.AppendLogLine(QStringLiteral("COM Port № - ") + entry);
    log.AppendLogLine(QString());
    orv::Reply reply = profile_.probe(port);
    if (!reply.Ok()) {
        log.AppendLogLine(reply.result == orv::ExchangeTooLong     ? profile_.tooLong
                          : reply.result == orv::ExchangeLateReply ? profile_.lateReply
                                                                   : profile_.noReply);
        log.AppendLogLine(QString());
        orv::CloseComPort(port);
        return false;
    }
    log.AppendLogLine("Відповідь:");
    log.AppendLogLine(std::string_view(reply.text));
    if (!orv::Contains(reply.text, profile_.identity)) {
        orv::SleepMs(kWrongTypePauseMs);
        log.AppendLogLine(profile_.wrongType);
        log.AppendLogLine(profile_.wrongTypeNext);
        log.AppendLogLine(QString());
        orv::CloseComPort(port);
        return false;
    }
    log.SetLogStyle(orv::LogColour::Green);
    log.AppendLogLine(profile_.found);
    log.AppendLogLine(QString());
    log.AppendLogLine(QStringLiteral("COM порт № - ") + entry);
    log.AppendLogLine(QString());
    console_.*profile_.connected = true;
    return true;
}

bool DirectLink::Drop() {
    if (!Connected())
        return false;
    console_.*profile_.connected = false;
    const bool closed = orv::CloseComPort(console_.*profile_.port);
    console_.log.AppendLogLine(closed ? profile_.dropped : profile_.dropFailed);
    console_.log.AppendLogLine(QString());
    return true;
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
    if (!orv::OpenComPort(console_.ports, orv::TextToInt(entry), opened, profile_.baud)) {
        log.AppendLogLine(QStringLiteral("Немає підключення. COM Port № - ") + entry);
        log.AppendLogLine(QString());
        return;
    }
    orv::PortHandle& port = console_.*profile_.port;
    if (!port.empty())
        orv::CloseComPort(port);
    port = opened;
    log.AppendLogLine("Пристрій підключено.");
    log.AppendLogLine(QStringLiteral("COM Port № - ") + entry);
    log.AppendLogLine(QString());
    console_.*profile_.connected = true;
    button_.SetPicture(ui::LedPicture::LedGreen);
}

void DirectLink::DisconnectButton() {
    orv::ExchangeLog& log = console_.log;
    log.ClearLog();
    if (ports_.currentText().isEmpty())
        return;
    log.AppendLogLine(orv::CloseComPort(console_.*profile_.port) ? "Пристрій відключено."
                                                                 : "Помилка при відключенні.");
    log.AppendLogLine(QString());
    console_.*profile_.connected = false;
    button_.SetPicture(ui::LedPicture::LedRed);
    button_.setChecked(false);
}

} // namespace extended
