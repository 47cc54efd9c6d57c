#pragma once
// Watching for a base station that the status poll lost, until it is connected again. With the
// automatic mode off the watch sends nothing: it only sees ports appear (the lost one plugged in
// again, or another) and offers the reconnection in the status bar. With it on, it asks every
// port that appears, and the lost port itself while it stays there, whether the lost station
// answers: a base station with the serial number that was lost is connected through the base
// button's connection; one with another number is logged and left to the operator.

#include "link/Console.h"

#include <QAbstractButton>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace app {

class BaseConnection;
class StatusPoll;

class BaseReconnection : public QObject {
    Q_OBJECT
public:
    // How often the ports are looked at (nothing is sent for that).
    static constexpr int kCheckMs = 1000;
    // In the automatic mode a port that did not answer (the lost port while it stays there, a
    // port that appeared) is asked again after 5 s, then after twice as long each time, up to
    // every 30 s: asking a port where nothing answers holds the window for about a second.
    static constexpr int kFirstAskAgainMs = 5000;
    static constexpr int kLongestAskAgainMs = 30000;

    // offer: the status bar's button; the watch sets its text and shows it while it offers.
    BaseReconnection(orv::Console& console, BaseConnection& connection, const StatusPoll& poll,
                     QAbstractButton& offer, bool automatic);

    // The poll lost the base station on COM<com>: the watch begins, with the serial number the
    // connection read.
    void Start(int com);
    // The watch ends: the base was connected again, the operator disconnected it, the window
    // closed.
    void Stop();
    bool Watching() const { return timer_.isActive(); }
    void SetAutomatic(bool on);
    // The operator took the offer: the offered port is asked and connected as the automatic
    // mode would.
    void OfferTaken();

private:
    // One look at the ports; in the automatic mode the ports that are due are asked.
    void Check();
    void LookAtPorts();
    void AskDuePorts();
    // Asks COM<com>; connects it when it holds the lost station. taken: the operator asked for
    // it (a failure is then logged too).
    void Ask(int com, bool taken);
    void ShowOffer();
    // A port the console itself holds is never asked: opening it again could disturb its device.
    bool HeldByConsole(int com) const;
    // Another operation that talks to the devices is under way.
    bool Busy() const;
    void LogRed(const QString& text);

    orv::Console& console_;
    BaseConnection& connection_;
    const StatusPoll& poll_;
    QAbstractButton& offer_;
    bool automatic_;
    QTimer timer_;
    bool checking_ = false;

    int lostCom_ = 0;
    std::string lostSerial_;
    std::set<int> present_;     // at the last look
    std::vector<int> appeared_; // since the loss, in that order; gone again: taken out
    std::set<int> refused_;     // another device or station, until the port vanishes
    // Automatic mode: when a port is asked next, and how long it waits after that.
    struct Turn {
        std::uint32_t dueMs = 0;
        int waitMs = kFirstAskAgainMs;
    };
    std::map<int, Turn> turns_;
    int offered_ = 0;
};

} // namespace app
