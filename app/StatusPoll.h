#pragma once
// The once-a-second status poll: keep-alive, link state, packet-stream quality, signal levels,
// voltages, temperatures and video telemetry of the base station; the keep-alive of a
// directly connected subscriber; every connection indicator.

#include "link/SerialPort.h"

#include <QString>

#include <optional>
#include <string>

namespace app {

struct Windows;

class StatusPoll {
public:
    explicit StatusPoll(Windows& windows) : w_(windows) {}

    // One tick. A tick that starts while another is still inside one of its pauses, or while
    // the error report of an earlier tick is open, is skipped: ticks never overlap.
    void Tick();

    bool TickRunning() const { return running_; }

private:
    void RunTick();
    // The base station's part; fills the video telemetry text of the tick.
    void BasePart(QString& videoText);
    // False when the keep-alive failed and the base was dropped.
    bool KeepAlive();
    void BaseLost();
    // The state word's row; true for "MST_ON".
    bool ShowState(const std::string& reply);
    void LinkQuality();
    // The subscriber voltage when its telemetry was read.
    std::optional<int> SubscriberTelemetry(QString& videoText);
    std::optional<int> BaseTelemetry();
    void ShowVoltages(std::optional<int> base, std::optional<int> subscriber);
    void SubscriberPart();
    void Indicators();
    void ShowVideoLost();
    // Closes the port of a device that stopped answering and logs the outcome.
    void CloseLostPort(orv::PortHandle& port);

    Windows& w_;
    bool running_ = false;
};

} // namespace app
