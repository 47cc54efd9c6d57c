#include "app/StatusPoll.h"

#include "app/PollReading.h"
#include "app/PollView.h"

#include "ui/Guarded.h"

#include "link/Deadline.h"
#include "link/Pauses.h"
#include "protocol/Commands.h"
#include "protocol/PasswordMask.h"

#include <QDateTime>

namespace app {

namespace {

constexpr int kStepPauseMs = 10;
constexpr int kLossPauseMs = 100;

} // namespace

void StatusPoll::Tick() {
    if (running_)
        return;
    // Each path out of a tick has to reach EndTick, which clears this flag; a path that stopped
    // short would leave later ticks skipped for good.
    running_ = true;
    startNs_ = orv::MonotonicNs();
    hold_.emplace(console_.heldDialogs);
    figures_.reset();
    videoText_.clear();
    Step([this] {
        if (console_.base.Connected() && console_.base.Polled())
            BasePart();
        else
            SubscriberPart();
    });
}

void StatusPoll::Ask(orv::DeviceLink& link, int pauseMs, Exchange exchange,
                     std::string_view request, Next next) {
    // The request is copied into the job, since the viewed text may be gone before the link's
    // thread gets to it. The pause is slept there too, so the window stays responsive. The link
    // itself is held by reference and must outlive the job.
    link.RunOnPort(
        this,
        [&link, pauseMs, exchange, request = std::string(request)] {
            orv::SleepMs(pauseMs);
            return exchange(link.Port(), request, orv::kDefaultReply, {});
        },
        [this, next = std::move(next)](orv::JobOutcome<orv::Reply>& outcome) {
            Step([&] { next(outcome.Get()); });
        });
}

void StatusPoll::Step(const std::function<void()>& body) {
    // Only what body does before it returns is guarded; a callback it leaves for later needs a
    // Step of its own, as in DropBase.
    if (std::optional<QString> failure = ui::ErrorOf(body))
        EndTick(std::move(failure));
}

void StatusPoll::EndTick(std::optional<QString> failure) {
    // A tick that already failed skips the indicators and the summary. If showing them fails, that
    // error becomes the tick's failure and is reported below.
    if (!failure) {
        failure = ui::ErrorOf([this] {
            Indicators();
            const double ms = static_cast<double>(orv::MonotonicNs() - startNs_) / 1e6;
            view_.ShowTickSummary(videoText_ + QStringLiteral("   ") +
                                  QString::fromStdString(orv::FormatReal(ms)) +
                                  QStringLiteral(" ms"));
        });
    }
    hold_.reset();
    running_ = false;
    // Empty unless BasePart ran, so a tick without a base poll emits no figures. A failure of the
    // tick sets lost even when the base itself answered.
    if (figures_) {
        figures_->timeMs = QDateTime::currentMSecsSinceEpoch();
        figures_->lost = figures_->lost || failure.has_value();
        figures_->tickMs = static_cast<double>(orv::MonotonicNs() - startNs_) / 1e6;
        emit FiguresRead(*figures_);
    }
    if (failure)
        ReportError(*failure);
}

void StatusPoll::ReportError(const QString& text) {
    // Set from the moment a box is queued, so a second error that comes before it opens goes to
    // the log too.
    if (reportOpen_) {
        console_.log.SetLogStyle(orv::LogColour::Red);
        console_.log.AppendLogLine(text);
        return;
    }
    // The box is opened once the step that ended the tick has returned.
    reportOpen_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            console_.dialogs.ErrorReport(text);
            reportOpen_ = false;
        },
        Qt::QueuedConnection);
}

void StatusPoll::BasePart() {
    // Created before the first exchange, so a base that does not answer still yields figures, with
    // lost set.
    figures_.emplace();
    Ask(console_.base, kStepPauseMs, orv::ProbeExchange, orv::kGetType,
        [this](const orv::Reply& keepAlive) {
            if (!keepAlive.Ok()) {
                figures_->lost = true;
                DropBase();
                return;
            }
            Ask(console_.base, kStepPauseMs, orv::LineExchange, orv::kGetState,
                [this](const orv::Reply& state) { ShowState(state); });
        });
}

void StatusPoll::DropBase() {
    const int com = console_.base.Port().number;
    LogLostPort(console_.base.ClosePort());
    console_.base.StoppedAnswering(com);
    console_.base.After(kLossPauseMs, this, [this] { Step([this] { SubscriberPart(); }); });
}

void StatusPoll::ShowState(const orv::Reply& state) {
    // Passwords are masked before the text reaches the view or the figures; ReadState below works
    // on the raw reply.
    const QString stateText = orv::MaskPasswords(orv::FromCp1251(state.text));
    view_.ShowStateReply(stateText);
    figures_->state = stateText.trimmed();
    if (!state.Ok()) {
        ReadBase(std::nullopt);
        return;
    }
    const StateReading reading = ReadState(state.text);
    view_.ShowState(reading);
    if (reading.on)
        LinkQuality();
    else
        ReadBase(std::nullopt);
}

void StatusPoll::LinkQuality() {
    Ask(console_.base, kStepPauseMs, orv::LineExchange, orv::kGetQvolPack,
        [this](const orv::Reply& reply) {
            // A failed reply only leaves the quality figures unset and the chain goes on; a bad
            // number in a good reply throws in ShowQuality and ends the tick.
            if (reply.Ok())
                ShowQuality(ReadQuality(reply.text, view_.CheckedRate()));
            ReadSubscriber();
        });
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

void StatusPoll::ReadSubscriber() {
    Ask(console_.base, kStepPauseMs, orv::LineExchange, orv::kGetTelemetryAbn,
        [this](const orv::Reply& reply) { ReadBase(ShowSubscriber(reply)); });
}

std::optional<int> StatusPoll::ShowSubscriber(const orv::Reply& reply) {
    if (!reply.Ok())
        return std::nullopt;
    const std::optional<SubscriberTelemetry> telemetry =
        ReadSubscriberTelemetry(reply.text, console_.FirmwareVersion);
    if (!telemetry)
        return std::nullopt;
    figures_->subscriberCelsius = telemetry->temperature;
    view_.ShowSubscriber(*telemetry);
    // Thrown after the temperature is stored and shown. It also keeps ReadBase from being asked,
    // as no voltage is returned to it.
    telemetry->failure.ThrowIfAny();
    if (telemetry->videoText) {
        videoText_ = *telemetry->videoText;
        figures_->videoText = videoText_;
    }
    return telemetry->voltage;
}

void StatusPoll::ReadBase(std::optional<int> subscriberVoltage) {
    Ask(console_.base, kStepPauseMs, orv::LineExchange, orv::kGetTelemetryBase,
        [this, subscriberVoltage](const orv::Reply& reply) {
            const std::optional<int> baseVoltage = ShowBase(reply);
            view_.ShowVoltages(VoltagePanelText(baseVoltage, subscriberVoltage));
            // The voltages the panel shows as figures.
            if (baseVoltage)
                figures_->baseVolts = *baseVoltage * 0.1;
            // Voltages come in tenths: 124 is stored as 12.4. Subscriber values outside 1 to 499
            // (0.1 to 49.9) stay out of the figures, though VoltagePanelText has already received
            // them unfiltered.
            if (subscriberVoltage && *subscriberVoltage >= 1 && *subscriberVoltage <= 499)
                figures_->subscriberVolts = *subscriberVoltage * 0.1;
            SubscriberPart();
        });
}

std::optional<int> StatusPoll::ShowBase(const orv::Reply& reply) {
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
    if (!subscriber.Connected()) {
        EndTick(std::nullopt);
        return;
    }
    Ask(subscriber, 0, orv::LineExchange, orv::kGetType,
        [this, &subscriber](const orv::Reply& keepAlive) {
            if (keepAlive.Ok()) {
                EndTick(std::nullopt);
                return;
            }
            const int com = subscriber.Port().number;
            LogLostPort(orv::CloseComPort(subscriber.Port()));
            subscriber.StoppedAnswering(com);
            // running_ stays true through this pause, so no new tick can start before EndTick.
            subscriber.After(kLossPauseMs, this, [this] { EndTick(std::nullopt); });
        });
}

void StatusPoll::Indicators() {
    view_.ShowBaseIndicator(console_.base.Connected());
    emit ConnectionStates(console_.base.Connected(), console_.subscriber.Connected(),
                          console_.demodulator.Connected());
    // The phase flips on each pass with the radio link on, so the lamp alternates lit and dark.
    // With the link off the phase drops to 0: the first pass after it returns shows dark, the next
    // lit.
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
