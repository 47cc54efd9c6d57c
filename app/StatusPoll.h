#pragma once
// The once-a-second status poll: keep-alive, link state, packet-stream quality, signal levels,
// voltages, temperatures and video telemetry of the base station; the keep-alive of a
// directly connected subscriber; the main window's connection indicators. What the main window
// shows goes through its PollView; what other windows show goes out as signals.

#include "plot/TickFigures.h"

#include "console/Console.h"
#include "link/Exchanges.h"
#include "link/SerialPort.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>

namespace app {

class PollView;
struct QualityReading;

class StatusPoll : public QObject {
    Q_OBJECT
public:
    StatusPoll(orv::Console& console, PollView& view) : console_(console), view_(view) {}

    // Starts a tick. Its exchanges run on the devices' link threads, one step after the other;
    // what each step read is shown here before the next step goes out. A tick that starts while
    // another is still running is skipped: ticks never overlap. An error ends its tick with the
    // error report; while that report is open later ticks go on, and their errors are written to
    // the log instead of a second box.
    void Tick();

    bool TickRunning() const { return running_; }

signals:
    // At the end of every tick.
    void ConnectionStates(bool base, bool subscriber, bool demodulator);
    // At the end of a tick that polled the base station: the figures it read.
    void FiguresRead(const plot::TickFigures& figures);

private:
    using Exchange = orv::Reply (*)(orv::PortHandle&, std::string_view, int, std::string_view);
    using Next = std::function<void(const orv::Reply&)>;

    // After a pause of pauseMs, exchange(request) on the link's thread with the link's port;
    // then next(reply) here. An error of either ends the tick.
    void Ask(orv::DeviceLink& link, int pauseMs, Exchange exchange, std::string_view request,
             Next next);
    // Runs body here; an error ends the tick.
    void Step(const std::function<void()>& body);
    void EndTick(std::optional<QString> failure);
    void ReportError(const QString& text);

    // The base station's steps: keep-alive, state, link quality, the subscriber's and the
    // base's telemetry. Each shows what it read and asks for the next.
    void BasePart();
    void DropBase();
    void ShowState(const orv::Reply& state);
    void LinkQuality();
    // Shows the figures; a figure that was not a number ends the tick before the two bits.
    void ShowQuality(const QualityReading& quality);
    void ReadSubscriber();
    // The subscriber voltage when its telemetry was read.
    std::optional<int> ShowSubscriber(const orv::Reply& reply);
    void ReadBase(std::optional<int> subscriberVoltage);
    std::optional<int> ShowBase(const orv::Reply& reply);
    // The keep-alive of a directly connected subscriber, then the end of the tick.
    void SubscriberPart();
    void Indicators();
    // Logs how closing the port of a device that stopped answering went.
    void LogLostPort(bool closed);

    orv::Console& console_;
    PollView& view_;
    bool running_ = false;
    bool reportOpen_ = false; // an error report is open or about to open
    long long startNs_ = 0;   // of the running tick
    // A box a handler raises during the tick (a radio button checked by it) would stop the
    // poll; it is shown after the tick.
    std::optional<orv::HeldDialogs::Hold> hold_;
    std::optional<plot::TickFigures> figures_; // the tick's, once it polls the base
    QString videoText_;                        // the tick's video telemetry text
    int blinkPhase_ = 1;                       // of the transmit indicator
};

} // namespace app
