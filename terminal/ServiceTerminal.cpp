#include "terminal/ServiceTerminal.h"

#include "ui/PortScanJob.h"
#include "ui/RunThenShow.h"

#include "console/LoggedExchanges.h"
#include "link/SerialPort.h"
#include "protocol/PasswordMask.h"
#include "protocol/TextHelpers.h"

#include <chrono>
#include <list>

namespace terminal {

void ServiceTerminal::Scan(ui::ComboPortList list) {
    // On the base link's thread: the terminal opens the base station's port.
    ui::ScanPortsOnLink(console_, console_.base, list);
}

void ServiceTerminal::Connect(const QString& portText) {
    orv::ExchangeLog& log = console_.log;
    log.ClearLog();
    log.AppendLogLine(QStringLiteral("Підключаємося до порту № - ") + portText);
    log.AppendLogLine(QString());
    const int port = orv::TextToInt(portText);
    // Opening over a held port would lose its descriptor: close it first (a reconnect to the
    // same port then succeeds too).
    orv::BaseLink& base = console_.base;
    if (!base.Port().empty()) {
        base.ClosePort();
        log.AppendLogLine("Попередній порт закрито.");
    }
    if (!base.OpenPort(console_.ports, port)) {
        log.AppendLogLine(QStringLiteral("Нема підключення. COM Port № - ") + portText);
        log.AppendLogLine(QString());
        return;
    }
    log.AppendLogLine("Пристрій підключено.");
    log.AppendLogLine(QStringLiteral("COM Port № - ") + portText);
    log.AppendLogLine(QString());
    base.Opened();
}

void ServiceTerminal::Disconnect() {
    orv::ExchangeLog& log = console_.log;
    log.ClearLog();
    if (console_.base.ClosePort())
        log.AppendLogLine("Пристрій відключено.");
    else
        log.AppendLogLine("Помилка при відключенні.");
    log.AppendLogLine(QString());
    console_.base.Closed();
}

namespace {

// On the base link's thread: the request, its reply and the round trip in the log. True when the
// request went out.
bool LoggedRoundTrip(orv::Console& console, const std::string& request) {
    orv::ExchangeLog& log = console.log;
    log.ClearLog();
    const auto start = std::chrono::steady_clock::now();
    log.AppendLogLine("Запит:");
    // A password typed into a command of its own is masked in whatever form the device echoes
    // it, for the exchange and a few seconds after.
    std::list<orv::HeldPassword> held;
    for (const std::string& password : orv::PasswordsIn(request))
        held.emplace_back(password);
    log.AppendLogLine(std::string_view(request));
    const orv::Reply reply = orv::LineExchange(console.base.Port(), request, kTerminalReplyMax);
    if (reply.Ok()) {
        log.AppendLogLine("Відповідь:");
        log.AppendLogLine(std::string_view(reply.text));
        log.AppendLogLine(QString());
    } else {
        log.AppendLogLine(orv::ExchangeFailureText(reply.result));
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    log.AppendLogLine(QStringLiteral("Час: %1, мс").arg(elapsed.count()));
    return reply.sent;
}

} // namespace

void ServiceTerminal::Send(const QString& command) {
    if (!console_.base.Connected()) {
        console_.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    orv::Console* console = &console_;
    ui::RunThenShow(
        console_.base, this, console_.dialogs,
        [console, request = orv::ToCp1251(command + QLatin1Char('\n'))] {
            return LoggedRoundTrip(*console, request);
        },
        [this, command](bool sent) {
            if (sent)
                emit CommandSent(command);
        });
}

} // namespace terminal
