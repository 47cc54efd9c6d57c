#include "app/StatusPoll.h"

#include "app/PollReading.h"
#include "app/PollView.h"

#include "ui/Guarded.h"

#include "link/Commands.h"
#include "link/Deadline.h"
#include "link/Exchanges.h"
#include "link/PasswordMask.h"
#include "link/Pauses.h"

#include <QDateTime>

namespace app {

namespace {

constexpr int kStepPauseMs = 10;
constexpr int kLossPauseMs = 100;

} // namespace

void StatusPoll::Tick() {
    if (running_)
        return;
    running_ = true;
    figures_.reset();
    const long long start = orv::MonotonicNs();
    std::optional<QString> failure;
    {
        // A box a handler raises during the tick (a radio button checked by it) would stop
        // the poll; it is shown after the tick.
        const orv::HeldDialogs::Hold hold(console_.heldDialogs);
        failure = ui::ErrorOf([&] { RunTick(); });
    }
    running_ = false;
    if (figures_) {
        figures_->timeMs = QDateTime::currentMSecsSinceEpoch();
        figures_->lost = figures_->lost || failure.has_value();
        figures_->tickMs = static_cast<double>(orv::MonotonicNs() - start) / 1e6;
        emit FiguresRead(*figures_);
    }
    if (failure)
        ReportError(*failure);
}

void StatusPoll::ReportError(const QString& text) {
    if (reportOpen_) {
        console_.log.SetLogStyle(orv::LogColour::Red);
        console_.log.AppendLogLine(text);
        return;
    }
    // The box is opened once the timer's handler has returned: a timer is never fired again
    // while its own handler runs, so a box opened inside it would stop the poll.
    reportOpen_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            console_.dialogs.ErrorReport(text);
            reportOpen_ = false;
        },
        Qt::QueuedConnection);
}

void StatusPoll::RunTick() {
    const long long start = orv::MonotonicNs();
    QString videoText;
    if (console_.base.Connected() && console_.base.Polled())
        BasePart(videoText);
    if (console_.subscriber.Connected())
        SubscriberPart();
    Indicators();
    const double ms = static_cast<double>(orv::MonotonicNs() - start) / 1e6;
    view_.ShowTickSummary(videoText + QStringLiteral("   ") +
                          QString::fromStdString(orv::FormatReal(ms)) + QStringLiteral(" ms"));
}

void StatusPoll::BasePart(QString& videoText) {
    figures_.emplace();
    if (!KeepAlive()) {
        figures_->lost = true;
        return;
    }
    orv::DelayProcessingEvents(kStepPauseMs);
    const orv::Reply state =
        orv::LineExchange(console_.base.Port(), orv::kGetState, orv::kDefaultReply);
    const QString stateText = orv::MaskPasswords(orv::FromCp1251(state.text));
    view_.ShowStateReply(stateText);
    figures_->state = stateText.trimmed();
    std::optional<int> subscriberVoltage;
    if (state.Ok()) {
        const StateReading reading = ReadState(state.text);
        view_.ShowState(reading);
        if (reading.on) {
            LinkQuality();
            subscriberVoltage = ReadSubscriber(videoText);
        }
    }
    const std::optional<int> baseVoltage = ReadBase();
    view_.ShowVoltages(VoltagePanelText(baseVoltage, subscriberVoltage));
    // The voltages the panel shows as figures.
    if (baseVoltage)
        figures_->baseVolts = *baseVoltage * 0.1;
    if (subscriberVoltage && *subscriberVoltage >= 1 && *subscriberVoltage <= 499)
        figures_->subscriberVolts = *subscriberVoltage * 0.1;
}

bool StatusPoll::KeepAlive() {
    orv::DelayProcessingEvents(kStepPauseMs);
    if (orv::ProbeExchange(console_.base.Port(), orv::kGetType, orv::kDefaultReply).Ok())
        return true;
    DropBase();
    return false;
}

void StatusPoll::DropBase() {
    const int com = console_.base.Port().number;
    LogLostPort(console_.base.ClosePort());
    console_.base.StoppedAnswering(com);
    orv::DelayProcessingEvents(kLossPauseMs);
}

void StatusPoll::LinkQuality() {
    orv::DelayProcessingEvents(kStepPauseMs);
    const orv::Reply reply =
        orv::LineExchange(console_.base.Port(), orv::kGetQvolPack, orv::kDefaultReply);
    if (reply.Ok())
        ShowQuality(ReadQuality(reply.text, view_.CheckedRate()));
}

void StatusPoll::ShowQuality(const QualityReading& quality) {
    figures_->transmittedPercent = quality.transmittedPercent;
    figures_->receivedPercent = quality.receivedPercent;
    figures_->baseLevelDbm = quality.baseLevelDbm;
    figures_->subscriberLevelDbm = quality.subscriberLevelDbm;
    view_.ShowQuality(quality);
    quality.failure.ThrowIfAny();
    view_.ShowStreams(quality.mus, quality.aus);
}

std::optional<int> StatusPoll::ReadSubscriber(QString& videoText) {
    orv::DelayProcessingEvents(kStepPauseMs);
    const orv::Reply reply =
        orv::LineExchange(console_.base.Port(), orv::kGetTelemetryAbn, orv::kDefaultReply);
    if (!reply.Ok())
        return std::nullopt;
    const std::optional<SubscriberTelemetry> telemetry =
        ReadSubscriberTelemetry(reply.text, console_.FirmwareVersion);
    if (!telemetry)
        return std::nullopt;
    figures_->subscriberCelsius = telemetry->temperature;
    view_.ShowSubscriber(*telemetry);
    telemetry->failure.ThrowIfAny();
    if (telemetry->videoText) {
        videoText = *telemetry->videoText;
        figures_->videoText = videoText;
    }
    return telemetry->voltage;
}

std::optional<int> StatusPoll::ReadBase() {
    orv::DelayProcessingEvents(kStepPauseMs);
    const orv::Reply reply =
        orv::LineExchange(console_.base.Port(), orv::kGetTelemetryBase, orv::kDefaultReply);
    if (!reply.Ok())
        return std::nullopt;
    const std::optional<BaseTelemetry> telemetry = ReadBaseTelemetry(reply.text);
    if (!telemetry)
        return std::nullopt;
    figures_->baseCelsius = telemetry->temperature;
    view_.ShowBaseTemperature(telemetry->temperature);
    telemetry->failure.ThrowIfAny();
    return telemetry->voltage;
}

void StatusPoll::SubscriberPart() {
    orv::DeviceLink& subscriber = console_.subscriber;
    if (orv::LineExchange(subscriber.Port(), orv::kGetType, orv::kDefaultReply).Ok())
        return;
    const int com = subscriber.Port().number;
    LogLostPort(orv::CloseComPort(subscriber.Port()));
    subscriber.StoppedAnswering(com);
    orv::DelayProcessingEvents(kLossPauseMs);
}

void StatusPoll::Indicators() {
    view_.ShowBaseIndicator(console_.base.Connected());
    emit ConnectionStates(console_.base.Connected(), console_.subscriber.Connected(),
                          console_.demodulator.Connected());
    if (console_.base.RadioLinkOn()) {
        view_.ShowTransmitIndicator(blinkPhase_ == 1);
        blinkPhase_ = blinkPhase_ == 1 ? 0 : 1;
    } else {
        view_.ShowTransmitIndicator(false);
        blinkPhase_ = 0;
    }
}

void StatusPoll::LogLostPort(bool closed) {
    console_.log.AppendLogLine(closed ? "Пристрій відключено." : "Помилка при відключенні.");
    console_.log.AppendLogLine(QString());
}

} // namespace app
