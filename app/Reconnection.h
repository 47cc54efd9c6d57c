#pragma once
// Watching for a device that the console lost (the base station, the directly connected
// subscriber, the demodulator), until it is connected again. With the automatic mode off the
// watch sends nothing: it only sees ports appear (the lost one plugged in again, or another)
// and offers the reconnection in the status bar. With it on, it asks every port that appears,
// and the lost port itself while it stays there, whether the lost device answers: the device
// with the serial number that was lost is connected through its own connection; one with
// another number is logged and left to the operator. A device whose serial number is unknown
// (never read, or one that has none) is only ever offered.

#include "app/OfferView.h"

#include "console/Console.h"
#include "console/PortIdentifier.h"
#include "link/PortNames.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace app {

// One device the watch brings back: what it does with it and the texts it shows of it.
struct WatchedDevice {
    // The device is connected again (by any path): the watch ends.
    std::function<bool()> connected;
    // Asks COM<com> who is there and, on the device, its serial number; the port is closed
    // again and nothing reaches the log pane. It runs as a job of the device's link, so it
    // touches nothing of the windows.
    std::function<orv::PortAnswer(int com, std::string& serial)> ask;
    orv::Device link = orv::Device::Base;
    // Connects the device on COM<com> through its own connection, with that port only.
    std::function<void(int com)> reconnect;
    // The ports looked at: COM1 .. this one.
    int lastPort = orv::kLastScannedPort;

    // The texts, the base's for example. %1 is the port's name ("COM3"); otherSerial also
    // takes the number found (%2) and the one lost (%3).
    QString offer; // the caption: "Перепідключити базу на %1" (short: the bar is narrow)
    QString portBack; // its tool tip: "Порт базової станції %1 знову з'явився." ...
    QString toConnect;   // ... then what a click does without a serial number to check
    QString toCheck;     // ... or with one
    QString silent;      // "Базова станція на %1 не відповідає."
    QString other;       // "На %1 відповідає не базова станція."
    QString otherSerial; // "На %1 відповідає базова станція з іншим серійним номером (%2 ..."
};

class Reconnection : public QObject {
    Q_OBJECT
public:
    // How often the ports are looked at (nothing is sent for that).
    static constexpr int kCheckMs = 1000;
    // In the automatic mode a port that did not answer is asked again on a schedule: the lost
    // port while it stays there 5 s after the loss, a port that appeared at once; then each 5 s
    // later, then twice as long each time, up to every 30 s (asking a port where nothing
    // answers holds the window for about a second).
    static constexpr int kFirstAskAgainMs = 5000;
    static constexpr int kLongestAskAgainMs = 30000;
    // Another operation held the watch off: it looks again this much later.
    static constexpr int kBusyAgainMs = 150;

    // offer: where the watch shows what it offers (the status bar), while it offers.
    // busy: another operation talks to the devices now; nothing is asked meanwhile.
    Reconnection(orv::Console& console, WatchedDevice device, OfferView& offer,
                 std::function<bool()> busy, bool automatic);

    // The device was lost on COM<com>, with the serial number it had (empty: unknown).
    void Start(int com, const std::string& serial);
    // The watch ends: the device was connected again, the operator let it go, the window
    // closed.
    void Stop();
    bool Watching() const { return timer_.isActive(); }
    void SetAutomatic(bool on);
    // The operator took the offer: the offered port is asked and connected as the automatic
    // mode would, at once or as soon as no other operation holds the watch off.
    void OfferTaken();
    // One look at the ports; in the automatic mode the ports that are due are asked, one after
    // another, each as a job of the device's link. The watch's timer calls it every second
    // while it watches; the next look is due a second after the last ask has ended.
    void Check();

private:
    void LookAtPorts();
    std::set<int> PresentPorts() const;
    // Asks the first due port of ports (the rest after it), then ends the look.
    void AskDuePorts(std::vector<int> ports);
    void TakeOffer();
    // Asks COM<com>, then then(); connects it when it holds the lost device. taken: the operator
    // asked for it (a failure is then logged too).
    void Ask(int com, bool taken, std::function<void()> then);
    // What the ask of COM<com> found; true when a connection began.
    bool Answered(int com, bool taken, orv::PortAnswer answer, const std::string& serial);
    // The look ends: the offer shown, the next look due (sooner when held off).
    void EndLook(bool heldOff);
    void ShowOffer();
    // A port the console itself holds is never asked: opening it again could disturb its device.
    bool HeldByConsole(int com) const;
    void LogRed(const QString& text);

    orv::Console& console_;
    const WatchedDevice device_;
    OfferView& offer_;
    const std::function<bool()> busy_;
    bool automatic_;
    QTimer timer_;
    bool asking_ = false;     // from the look at the ports until its last ask has ended
    bool connecting_ = false; // the last ask began a connection
    bool offerTaken_ = false; // and not yet served

    int lostCom_ = 0;
    std::string lostSerial_;
    std::set<int> present_;     // at the last look
    std::vector<int> appeared_; // since the loss, in that order; gone again: taken out
    std::set<int> refused_;     // another device or number, until the port vanishes
    std::set<int> unconfirmed_; // the device answered, its serial number did not: offered
    // Automatic mode: when a port is asked next, and how long after that moment it is asked
    // again (the schedule counts from the loss, not from the end of each ask).
    struct Turn {
        std::uint32_t dueMs = 0;
        int waitMs = kFirstAskAgainMs;
    };
    std::map<int, Turn> turns_;
    int offered_ = 0;
};

} // namespace app
