/*
 * Compares the ports present with those of the previous look once a second, and either offers a
 * reconnection or asks the ports itself. LookAtPorts brings the port sets and turns up to date
 * before AskDuePorts and ShowOffer use them, so it has to run first in a check. A port in refused_
 * is passed over until it vanishes or a new watch starts. The operator's click and the automatic
 * mode both end in Ask, which connects through BaseConnection. Nothing here calls Stop after a
 * success; that is left to the owner.
 */
#include "app/BaseReconnection.h"

#include "app/BaseConnection.h"
#include "app/StatusPoll.h"

#include "ui/Guarded.h"

#include "link/Pauses.h"
#include "link/PortPresence.h"
#include "link/TextHelpers.h"

#include <QGuiApplication>

#include <algorithm>

namespace app {

namespace {

// Whether a moment of the wrapping millisecond clock has come.
bool Reached(std::uint32_t moment, std::uint32_t now) {
    // The unsigned difference wraps, and its sign tells which side now is on. With moment 0x10 and
    // now 0xFFFFFFF0 it is -32, so the moment is still to come, where a plain now >= moment would
    // say it had passed. This holds for distances below 2^31 ms, about 24 days.
    return static_cast<std::int32_t>(now - moment) >= 0;
}

} // namespace

BaseReconnection::BaseReconnection(orv::Console& console, BaseConnection& connection,
                                   const StatusPoll& poll, QAbstractButton& offer, bool automatic)
    : console_(console), connection_(connection), poll_(poll), offer_(offer),
      automatic_(automatic) {
    timer_.setInterval(kCheckMs);
    connect(&timer_, &QTimer::timeout, this,
            [this] { ui::Guarded(console_.dialogs, [this] { Check(); }); });
}

void BaseReconnection::Start(int com) {
    lostCom_ = com;
    // Copied, because a later connection may change the console's number while the comparison
    // needs the lost one.
    lostSerial_ = console_.SerialNumber;
    present_.clear();
    // Ports present at the start are the baseline: only one that is missing at some look and there
    // at the next counts as appeared.
    for (int port = 1; port <= orv::kLastScannedPort; ++port)
        if (orv::PortPresent(console_.ports, port))
            present_.insert(port);
    appeared_.clear();
    refused_.clear();
    turns_.clear();
    // A station whose adapter stayed plugged in is asked again after a while.
    turns_[com].dueMs = orv::TickCountMs() + kFirstAskAgainMs;
    timer_.start();
    ShowOffer();
}

void BaseReconnection::Stop() {
    timer_.stop();
    appeared_.clear();
    turns_.clear();
    // With the timer stopped Watching is false, so this call hides the button.
    ShowOffer();
}

void BaseReconnection::SetAutomatic(bool on) {
    automatic_ = on;
    if (Watching())
        ShowOffer();
}

void BaseReconnection::Check() {
    // checking_ keeps a tick that arrives while a port is being asked from starting a second
    // round.
    if (checking_ || console_.base.Connected())
        return;
    checking_ = true;
    LookAtPorts();
    // Without a lost serial number no answer could be matched, so nothing is asked automatically.
    if (automatic_ && !lostSerial_.empty() && !Busy())
        AskDuePorts();
    checking_ = false;
    ShowOffer();
}

void BaseReconnection::LookAtPorts() {
    std::set<int> now;
    for (int port = 1; port <= orv::kLastScannedPort; ++port)
        if (orv::PortPresent(console_.ports, port))
            now.insert(port);
    // A vanished port loses its refusal, since a different device may come back under the same
    // number.
    for (const int port : present_) {
        if (now.count(port) == 0) {
            refused_.erase(port);
            appeared_.erase(std::remove(appeared_.begin(), appeared_.end(), port), appeared_.end());
        }
    }
    const std::uint32_t ms = orv::TickCountMs();
    for (const int port : now) {
        if (present_.count(port) == 0) {
            appeared_.push_back(port);
            // Due at once, and a fresh entry: an adapter plugged in again does not inherit the
            // long wait it had reached before.
            turns_[port] = Turn{ms, kFirstAskAgainMs};
        }
    }
    present_ = std::move(now);
}

void BaseReconnection::AskDuePorts() {
    // A copy, because the lost port is put in front of it; in appeared_ itself that port would be
    // offered without having reappeared.
    std::vector<int> ports = appeared_;
    if (std::find(ports.begin(), ports.end(), lostCom_) == ports.end())
        ports.insert(ports.begin(), lostCom_);
    for (const int port : ports) {
        if (present_.count(port) == 0 || refused_.count(port) > 0 || HeldByConsole(port))
            continue;
        if (!Reached(turns_[port].dueMs, orv::TickCountMs()))
            continue;
        Ask(port, false);
        // A connection began: what the other ports hold is no longer asked.
        if (!Watching() || console_.base.Connected())
            return;
        // Looked up only after Ask and the check above, because a Stop in between empties turns_.
        Turn& turn = turns_[port];
        turn.dueMs = orv::TickCountMs() + static_cast<std::uint32_t>(turn.waitMs);
        // The current wait is used before it is doubled, so the gaps run 5, 10, 20 and then 30 s,
        // as 40 is cut to the limit.
        turn.waitMs = std::min(turn.waitMs * 2, kLongestAskAgainMs);
    }
}

void BaseReconnection::OfferTaken() {
    // Kept in a local, because ShowOffer below moves offered_ on to another port or to 0.
    const int port = offered_;
    if (port == 0 || !Watching() || console_.base.Connected() || Busy())
        return;
    // Asked once: the offer goes on to another port, or goes.
    refused_.insert(port);
    ShowOffer();
    Ask(port, true);
}

void BaseReconnection::Ask(int com, bool taken) {
    std::string serial;
    const orv::PortAnswer answer = connection_.AskBase(com, serial);
    const QString port = QStringLiteral("COM%1").arg(com);
    switch (answer) {
    // Not refused here: in the automatic mode a port that gives no answer gets another turn later.
    case orv::PortAnswer::NotOpened:
    case orv::PortAnswer::Silent:
        if (taken)
            LogRed(QStringLiteral("Базова станція на %1 не відповідає.").arg(port));
        return;
    case orv::PortAnswer::Other:
        refused_.insert(com);
        if (taken)
            LogRed(QStringLiteral("На %1 відповідає не базова станція.").arg(port));
        return;
    case orv::PortAnswer::Device:
        break;
    }
    // Without the lost number there is nothing to compare: only the operator's click connects.
    if (lostSerial_.empty() ? taken : serial == lostSerial_) {
        // AskBase closed the port again, so Reconnect opens and identifies it anew.
        connection_.Reconnect(com);
        return;
    }
    refused_.insert(com);
    LogRed(QStringLiteral("На %1 відповідає базова станція з іншим серійним номером (%2 замість "
                          "%3). %4")
               .arg(port, orv::FromCp1251(serial), orv::FromCp1251(lostSerial_),
                    taken ? QStringLiteral("Не підключено.")
                          : QStringLiteral("Автоматично не підключено.")));
}

void BaseReconnection::ShowOffer() {
    offered_ = 0;
    // The automatic mode offers only what it cannot decide itself.
    if (Watching() && (!automatic_ || lostSerial_.empty())) {
        // The lost port first, then the others in the order they appeared.
        std::vector<int> ports = appeared_;
        // Stable, so the others keep their order: 7, 3, 5 with 3 lost becomes 3, 7, 5.
        std::stable_partition(ports.begin(), ports.end(),
                              [this](int port) { return port == lostCom_; });
        for (const int port : ports) {
            if (refused_.count(port) == 0 && !HeldByConsole(port)) {
                offered_ = port;
                break;
            }
        }
    }
    if (offered_ == 0) {
        offer_.hide();
        return;
    }
    // Short enough for the status bar of the window at its starting width; the tool tip says
    // what the click does.
    offer_.setText(QStringLiteral("Перепідключити базу на COM%1").arg(offered_));
    offer_.setToolTip(
        (offered_ == lostCom_ ? QStringLiteral("Порт базової станції COM%1 знову з'явився.")
                              : QStringLiteral("З'явився порт COM%1."))
            .arg(offered_) +
        (lostSerial_.empty()
             ? QStringLiteral(" Натисніть, щоб підключити базову станцію, що відповідає на ньому.")
             : QStringLiteral(" Натисніть, щоб перевірити, чи відповідає на ньому та сама базова "
                              "станція (її серійний номер), і підключити її.")));
    offer_.show();
}

bool BaseReconnection::HeldByConsole(int com) const {
    return (!console_.SubscriberPort.empty() && console_.SubscriberPort.number == com) ||
           (!console_.DemodulatorPort.empty() && console_.DemodulatorPort.number == com);
}

// In a check, true only postpones: the due times stay as they are, and the ports are asked at a
// later tick. A click on the offer is dropped, and the offer stays.
bool BaseReconnection::Busy() const {
    // The long device operations show the busy cursor while their pauses serve events.
    return connection_.Connecting() || poll_.TickRunning() ||
           QGuiApplication::overrideCursor() != nullptr;
}

void BaseReconnection::LogRed(const QString& text) {
    // Saved and put back at the end, so that later log lines do not turn red.
    const orv::LogColour colour = console_.log.CurrentStyle().colour;
    console_.log.SetLogStyle(orv::LogColour::Red);
    console_.log.AppendLogLine(text);
    console_.log.AppendLogLine(QString());
    console_.log.SetLogStyle(colour);
}

} // namespace app
