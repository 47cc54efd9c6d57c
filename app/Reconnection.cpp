#include "app/Reconnection.h"

#include "ui/Guarded.h"

#include "link/Pauses.h"
#include "link/PortPresence.h"
#include "protocol/TextHelpers.h"

#include <algorithm>
#include <initializer_list>

namespace app {

namespace {

// Whether a moment of the wrapping millisecond clock has come.
bool Reached(std::uint32_t moment, std::uint32_t now) {
    return static_cast<std::int32_t>(now - moment) >= 0;
}

} // namespace

Reconnection::Reconnection(orv::Console& console, WatchedDevice device, OfferView& offer,
                           std::function<bool()> busy, bool automatic)
    : console_(console), device_(std::move(device)), offer_(offer), busy_(std::move(busy)),
      automatic_(automatic) {
    timer_.setInterval(kCheckMs);
    connect(&timer_, &QTimer::timeout, this,
            [this] { ui::Guarded(console_.dialogs, [this] { Check(); }); });
}

void Reconnection::Start(int com, const std::string& serial) {
    lostCom_ = com;
    lostSerial_ = serial;
    present_ = PresentPorts();
    appeared_.clear();
    refused_.clear();
    unconfirmed_.clear();
    turns_.clear();
    // A device whose adapter stayed plugged in is asked again after a while.
    turns_[com] = Turn{orv::TickCountMs() + kFirstAskAgainMs, 2 * kFirstAskAgainMs};
    timer_.start();
    ShowOffer();
}

void Reconnection::Stop() {
    timer_.stop();
    offerTaken_ = false;
    appeared_.clear();
    unconfirmed_.clear();
    turns_.clear();
    ShowOffer();
}

void Reconnection::SetAutomatic(bool on) {
    automatic_ = on;
    if (Watching())
        ShowOffer();
}

void Reconnection::Check() {
    if (asking_)
        return;
    if (device_.connected()) {
        Stop();
        return;
    }
    // busy_ counts the watches that are asking too: asked before this one is.
    const bool wantsToAsk = offerTaken_ || (automatic_ && !lostSerial_.empty());
    const bool busy = wantsToAsk && busy_();
    asking_ = true;
    LookAtPorts();
    if (offerTaken_ && !busy) {
        TakeOffer();
    } else if (wantsToAsk && !busy) {
        std::vector<int> ports = appeared_;
        if (std::find(ports.begin(), ports.end(), lostCom_) == ports.end())
            ports.insert(ports.begin(), lostCom_);
        AskDuePorts(std::move(ports));
    } else {
        EndLook(busy);
    }
}

void Reconnection::EndLook(bool heldOff) {
    ShowOffer();
    asking_ = false;
    // Held off by another operation: looked at again soon, out of step with it (the poll's
    // tick, where a watch may have begun, comes back every second).
    if (Watching())
        timer_.start(heldOff ? kBusyAgainMs : kCheckMs);
}

void Reconnection::LookAtPorts() {
    std::set<int> now = PresentPorts();
    for (const int port : present_) {
        if (now.count(port) == 0) {
            refused_.erase(port);
            unconfirmed_.erase(port);
            appeared_.erase(std::remove(appeared_.begin(), appeared_.end(), port), appeared_.end());
        }
    }
    const std::uint32_t ms = orv::TickCountMs();
    for (const int port : now) {
        if (present_.count(port) == 0) {
            appeared_.push_back(port);
            turns_[port] = Turn{ms, kFirstAskAgainMs};
        }
    }
    present_ = std::move(now);
}

std::set<int> Reconnection::PresentPorts() const {
    std::set<int> ports;
    for (int port = 1; port <= device_.lastPort; ++port)
        if (orv::PortPresent(console_.ports, port))
            ports.insert(port);
    return ports;
}

void Reconnection::AskDuePorts(std::vector<int> ports) {
    while (!ports.empty()) {
        const int port = ports.front();
        ports.erase(ports.begin());
        if (present_.count(port) == 0 || refused_.count(port) > 0 || HeldByConsole(port))
            continue;
        if (!Reached(turns_[port].dueMs, orv::TickCountMs()))
            continue;
        Ask(port, false, [this, port, rest = std::move(ports)]() mutable {
            // A connection began: what the other ports hold is no longer asked.
            if (!Watching() || device_.connected() || connecting_) {
                connecting_ = false;
                EndLook(false);
                return;
            }
            Turn& turn = turns_[port];
            turn.dueMs += static_cast<std::uint32_t>(turn.waitMs);
            turn.waitMs = std::min(turn.waitMs * 2, kLongestAskAgainMs);
            AskDuePorts(std::move(rest));
        });
        return;
    }
    EndLook(false);
}

void Reconnection::OfferTaken() {
    if (offered_ == 0 || !Watching() || asking_)
        return;
    offerTaken_ = true;
    Check();
}

void Reconnection::TakeOffer() {
    offerTaken_ = false;
    const int port = offered_;
    if (port == 0) {
        EndLook(false);
        return;
    }
    // Asked once: the offer goes on to another port, or goes.
    refused_.insert(port);
    ShowOffer();
    Ask(port, true, [this] {
        connecting_ = false;
        EndLook(false);
    });
}

void Reconnection::Ask(int com, bool taken, std::function<void()> then) {
    const std::function<orv::PortAnswer(int, std::string&)> ask = device_.ask;
    struct Asked {
        orv::PortAnswer answer;
        std::string serial;
    };
    console_.Link(device_.link)
        .Run(
            this,
            [ask, com] {
                Asked asked;
                asked.answer = ask(com, asked.serial);
                return asked;
            },
            [this, com, taken, then = std::move(then)](orv::JobOutcome<Asked>& outcome) {
                ui::Guarded(console_.dialogs, [&] {
                    const Asked& asked = outcome.Get();
                    connecting_ = Answered(com, taken, asked.answer, asked.serial);
                });
                then();
            });
}

bool Reconnection::Answered(int com, bool taken, orv::PortAnswer answer,
                            const std::string& serial) {
    const QString port = QStringLiteral("COM%1").arg(com);
    switch (answer) {
    case orv::PortAnswer::NotOpened:
    case orv::PortAnswer::Silent:
        if (taken)
            LogRed(device_.silent.arg(port));
        return false;
    case orv::PortAnswer::Unconfirmed:
        if (lostSerial_.empty())
            break; // no number to compare with either: as the device
        // No number read is no answer: asked again on the schedule, and offered meanwhile.
        if (taken)
            LogRed(device_.silent.arg(port));
        else
            unconfirmed_.insert(com);
        return false;
    case orv::PortAnswer::Other:
        refused_.insert(com);
        if (taken)
            LogRed(device_.other.arg(port));
        return false;
    case orv::PortAnswer::Device:
        unconfirmed_.erase(com);
        break;
    }
    // Without the lost number there is nothing to compare: only the operator's click connects.
    if (lostSerial_.empty() ? taken : serial == lostSerial_) {
        device_.reconnect(com);
        return true;
    }
    refused_.insert(com);
    LogRed(device_.otherSerial.arg(port, orv::FromCp1251(serial), orv::FromCp1251(lostSerial_)) +
           (taken ? QStringLiteral(" Не підключено.")
                  : QStringLiteral(" Автоматично не підключено.")));
    return false;
}

void Reconnection::ShowOffer() {
    offered_ = 0;
    if (Watching()) {
        // The automatic mode offers only what it cannot decide itself.
        const bool decides = automatic_ && !lostSerial_.empty();
        // The lost port first, then the others in the order they appeared.
        std::vector<int> ports = appeared_;
        if (unconfirmed_.count(lostCom_) > 0 &&
            std::find(ports.begin(), ports.end(), lostCom_) == ports.end())
            ports.push_back(lostCom_);
        std::stable_partition(ports.begin(), ports.end(),
                              [this](int port) { return port == lostCom_; });
        for (const int port : ports) {
            if (refused_.count(port) > 0 || HeldByConsole(port) ||
                (decides && unconfirmed_.count(port) == 0))
                continue;
            offered_ = port;
            break;
        }
    }
    if (offered_ == 0) {
        offer_.HideOffer();
        return;
    }
    // Short enough for the status bar of the window at its starting width; the tool tip says
    // what the click does.
    const QString port = QStringLiteral("COM%1").arg(offered_);
    offer_.ShowOffer(
        device_.offer.arg(port),
        (offered_ == lostCom_ ? device_.portBack : QStringLiteral("З'явився порт %1.")).arg(port) +
            QLatin1Char(' ') + (lostSerial_.empty() ? device_.toConnect : device_.toCheck));
}

bool Reconnection::HeldByConsole(int com) const {
    for (const orv::Device device : orv::kDevices) {
        const orv::PortHandle& port = console_.Link(device).Port();
        if (!port.empty() && port.number == com)
            return true;
    }
    return false;
}

void Reconnection::LogRed(const QString& text) {
    orv::AppendInRed(console_.log, {text, QString()});
}

} // namespace app
