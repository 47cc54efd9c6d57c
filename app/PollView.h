#pragma once
// What the status poll shows of a tick, and the one choice it reads: the main window
// implements it with its telemetry column, state lines, status bar and indicators; tests
// implement it with a record of the calls.

#include "app/PollReading.h"

#include "protocol/ReplyFields.h"

#include <QString>

#include <optional>

namespace app {

class PollView {
public:
    virtual ~PollView() = default;

    // The checked rate button, 1..3; 0 when none is.
    virtual int CheckedRate() const = 0;

    // The GET_STATE reply as received (the second state line).
    virtual void ShowStateReply(const QString& reply) = 0;
    virtual void ShowState(const StateReading& state) = 0;
    // The state text and the four quality figures it holds.
    virtual void ShowQuality(const QualityReading& quality) = 0;
    // The two bits of the quality reply that follow its figures.
    virtual void ShowStreams(orv::BitReport mus, orv::BitReport aus) = 0;
    // Temperature, LED mode and video input of the subscriber's telemetry.
    virtual void ShowSubscriber(const SubscriberTelemetry& telemetry) = 0;
    virtual void ShowBaseTemperature(std::optional<int> temperature) = 0;
    // Status bar: panel 2 (voltages) and panel 3 (video telemetry and the tick's duration).
    virtual void ShowVoltages(const QString& text) = 0;
    virtual void ShowTickSummary(const QString& text) = 0;
    // The base button's indicator at the end of a tick: green, or red with the video lost.
    virtual void ShowBaseIndicator(bool connected) = 0;
    // The transmit indicator: blue (lit) or grey.
    virtual void ShowTransmitIndicator(bool lit) = 0;
};

} // namespace app
