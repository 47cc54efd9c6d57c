#pragma once
// The once-a-second status poll: keep-alive, link state, packet-stream quality, signal levels,
// voltages, temperatures and video telemetry of the base station; the keep-alive of a
// directly connected subscriber; the main window's connection indicators. What the main window
// shows goes through its PollView; what other windows show goes out as signals.

#include "plot/TickFigures.h"

#include "link/Console.h"
#include "link/SerialPort.h"

#include <QObject>
#include <QString>

#include <optional>

namespace app {

class PollView;
struct QualityReading;

class StatusPoll : public QObject {
    Q_OBJECT
public:
    StatusPoll(orv::Console& console, PollView& view) : console_(console), view_(view) {}

    // One tick. A tick that starts while another is still inside one of its pauses is skipped:
    // ticks never overlap. An error ends its tick with the error report; while that report is
    // open later ticks go on, and their errors are written to the log instead of a second box.
    void Tick();

    bool TickRunning() const { return running_; }

signals:
    // At the end of every tick.
    void ConnectionStates(bool base, bool subscriber, bool demodulator);
    // At the end of a tick that polled the base station: the figures it read.
    void FiguresRead(const plot::TickFigures& figures);

private:
    void RunTick();
    void ReportError(const QString& text);
    // The base station's part; fills the video telemetry text of the tick.
    void BasePart(QString& videoText);
    // False when the keep-alive failed and the base was dropped.
    bool KeepAlive();
    void DropBase();
    void LinkQuality();
    // Shows the figures; a figure that was not a number ends the tick before the two bits.
    void ShowQuality(const QualityReading& quality);
    // The subscriber voltage when its telemetry was read.
    std::optional<int> ReadSubscriber(QString& videoText);
    std::optional<int> ReadBase();
    void SubscriberPart();
    void Indicators();
    // Logs how closing the port of a device that stopped answering went.
    void LogLostPort(bool closed);

    orv::Console& console_;
    PollView& view_;
    bool running_ = false;
    bool reportOpen_ = false;                  // an error report is open or about to open
    std::optional<plot::TickFigures> figures_; // the tick's, once it polls the base
    int blinkPhase_ = 1;                       // of the transmit indicator
};

} // namespace app
