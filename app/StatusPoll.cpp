#include "app/StatusPoll.h"

#include "app/PollReading.h"
#include "app/TForm1.h"

#include "ui/FormControls.h"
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

// Checks a radio button unless it is checked already (its handler runs as for a click).
void Check(QRadioButton& button) {
    if (!button.isChecked())
        button.setChecked(true);
}

// The checked rate button, 1..3; 0 when none is.
int CheckedRate(const TForm1& f) {
    if (f.RB_Rate1->isChecked())
        return 1;
    if (f.RB_Rate2->isChecked())
        return 2;
    if (f.RB_Rate3->isChecked())
        return 3;
    return 0;
}

} // namespace

void StatusPoll::Tick() {
    if (running_)
        return;
    running_ = true;
    figures_.reset();
    std::optional<QString> failure;
    {
        // A box a handler raises during the tick (a radio button checked by it) would stop
        // the poll; it is shown after the tick.
        const orv::HeldDialogs::Hold hold(c_.heldDialogs);
        failure = ui::ErrorOf([&] { RunTick(); });
    }
    running_ = false;
    if (figures_) {
        figures_->timeMs = QDateTime::currentMSecsSinceEpoch();
        figures_->lost = figures_->lost || failure.has_value();
        emit FiguresRead(*figures_);
    }
    if (failure)
        ReportError(*failure);
}

void StatusPoll::ReportError(const QString& text) {
    if (reportOpen_) {
        c_.log.SetLogStyle(orv::LogColour::Red);
        c_.log.AppendLogLine(text);
        return;
    }
    // The box is opened once the timer's handler has returned: a timer is never fired again
    // while its own handler runs, so a box opened inside it would stop the poll.
    reportOpen_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            c_.dialogs.ErrorReport(text);
            reportOpen_ = false;
        },
        Qt::QueuedConnection);
}

void StatusPoll::RunTick() {
    const long long start = orv::MonotonicNs();
    QString videoText;
    if (c_.BaseConnected && c_.StatusPollingEnabled)
        BasePart(videoText);
    if (c_.SubscriberConnected)
        SubscriberPart();
    Indicators();
    const double ms = static_cast<double>(orv::MonotonicNs() - start) / 1e6;
    f_.StatusBar1->SetPanelText(3, videoText + QStringLiteral("   ") +
                                       QString::fromStdString(orv::FormatReal(ms)) +
                                       QStringLiteral(" ms"));
}

void StatusPoll::BasePart(QString& videoText) {
    figures_.emplace();
    if (!KeepAlive()) {
        figures_->lost = true;
        return;
    }
    orv::DelayProcessingEvents(kStepPauseMs);
    const orv::Reply state = orv::LineExchange(c_.BasePort, orv::kGetState, orv::kDefaultReply);
    f_.EditSTATE2->setText(orv::MaskPasswords(orv::FromCp1251(state.text)));
    std::optional<int> subscriberVoltage;
    if (state.Ok()) {
        const StateReading reading = ReadState(state.text);
        ShowState(reading);
        if (reading.on) {
            LinkQuality();
            subscriberVoltage = ReadSubscriber(videoText);
        }
    }
    const std::optional<int> baseVoltage = ReadBase();
    f_.StatusBar1->SetPanelText(2, VoltagePanelText(baseVoltage, subscriberVoltage));
    // The voltages the panel shows as figures.
    if (baseVoltage)
        figures_->baseVolts = *baseVoltage * 0.1;
    if (subscriberVoltage && *subscriberVoltage >= 1 && *subscriberVoltage <= 499)
        figures_->subscriberVolts = *subscriberVoltage * 0.1;
}

bool StatusPoll::KeepAlive() {
    orv::DelayProcessingEvents(kStepPauseMs);
    if (orv::ProbeExchange(c_.BasePort, orv::kGetType, orv::kDefaultReply).Ok())
        return true;
    DropBase();
    return false;
}

void StatusPoll::DropBase() {
    CloseLostPort(c_.BasePort);
    c_.BaseConnected = false;
    c_.RadioLinkOn = false;
    f_.ShowBaseLost();
    orv::DelayProcessingEvents(kLossPauseMs);
}

void StatusPoll::ShowState(const StateReading& state) {
    if (state.text)
        f_.EditSTATE->setText(*state.text);
    if (state.on || state.text)
        ui::SetTextColour(*f_.EditSTATE, state.colour);
    if (state.resetTelemetry) {
        f_.Edit4->setText(QStringLiteral("0 %"));
        f_.Edit6->setText(QStringLiteral("0 %"));
        f_.Edit5->setText(QStringLiteral("-125 dBm"));
        f_.Edit7->setText(QStringLiteral("-125 dBm"));
        f_.Edit9->setText(QStringLiteral("N/A"));
    }
}

void StatusPoll::LinkQuality() {
    orv::DelayProcessingEvents(kStepPauseMs);
    const orv::Reply reply = orv::LineExchange(c_.BasePort, orv::kGetQvolPack, orv::kDefaultReply);
    if (reply.Ok())
        ShowQuality(ReadQuality(reply.text, CheckedRate(f_)));
}

void StatusPoll::ShowQuality(const QualityReading& quality) {
    figures_->transmittedPercent = quality.transmittedPercent;
    figures_->receivedPercent = quality.receivedPercent;
    figures_->baseLevelDbm = quality.baseLevelDbm;
    figures_->subscriberLevelDbm = quality.subscriberLevelDbm;
    f_.EditSTATE->setText(quality.stateText);
    const std::pair<QLineEdit*, const std::optional<QString>*> figures[] = {
        {f_.Edit4, &quality.transmitted},
        {f_.Edit6, &quality.received},
        {f_.Edit5, &quality.baseLevel},
        {f_.Edit7, &quality.subscriberLevel},
    };
    for (const auto& [edit, text] : figures) {
        if (*text)
            edit->setText(**text);
    }
    quality.failure.ThrowIfAny();
    auto showBit = [&](QCheckBox& box, orv::BitReport bit) {
        if (bit == orv::BitReport::Zero) {
            box.setChecked(false);
            f_.ShowVideoLost();
        } else if (bit == orv::BitReport::One) {
            box.setChecked(true);
        }
    };
    showBit(*f_.CheckBoxMUS, quality.mus);
    showBit(*f_.CheckBoxAUS, quality.aus);
}

std::optional<int> StatusPoll::ReadSubscriber(QString& videoText) {
    orv::DelayProcessingEvents(kStepPauseMs);
    const orv::Reply reply =
        orv::LineExchange(c_.BasePort, orv::kGetTelemetryAbn, orv::kDefaultReply);
    if (!reply.Ok())
        return std::nullopt;
    const std::optional<SubscriberTelemetry> telemetry =
        ReadSubscriberTelemetry(reply.text, c_.FirmwareVersion);
    if (!telemetry)
        return std::nullopt;
    ShowSubscriber(*telemetry);
    if (telemetry->videoText)
        videoText = *telemetry->videoText;
    return telemetry->voltage;
}

void StatusPoll::ShowSubscriber(const SubscriberTelemetry& telemetry) {
    figures_->subscriberCelsius = telemetry.temperature;
    if (telemetry.temperature)
        f_.Edit9->setText(QString::number(*telemetry.temperature));
    if (telemetry.ledMode == 0)
        Check(*f_.RadioButton1);
    else if (telemetry.ledMode == 1)
        Check(*f_.RadioButton2);
    switch (telemetry.videoInput.value_or(-1)) {
    case 0:
        Check(*f_.RButtonAuto);
        break;
    case 1:
        Check(*f_.RButtonCVBS);
        break;
    case 2:
        Check(*f_.RButtonHDMI);
        break;
    case 3:
        f_.ShowVideoLost();
        break;
    default:
        break;
    }
    telemetry.failure.ThrowIfAny();
}

std::optional<int> StatusPoll::ReadBase() {
    orv::DelayProcessingEvents(kStepPauseMs);
    const orv::Reply reply =
        orv::LineExchange(c_.BasePort, orv::kGetTelemetryBase, orv::kDefaultReply);
    if (!reply.Ok())
        return std::nullopt;
    const std::optional<BaseTelemetry> telemetry = ReadBaseTelemetry(reply.text);
    if (!telemetry)
        return std::nullopt;
    figures_->baseCelsius = telemetry->temperature;
    if (telemetry->temperature)
        f_.Edit8->setText(QString::number(*telemetry->temperature));
    telemetry->failure.ThrowIfAny();
    return telemetry->voltage;
}

void StatusPoll::SubscriberPart() {
    if (orv::LineExchange(c_.SubscriberPort, orv::kGetType, orv::kDefaultReply).Ok())
        return;
    CloseLostPort(c_.SubscriberPort);
    c_.SubscriberConnected = false;
    emit SubscriberLost();
    orv::DelayProcessingEvents(kLossPauseMs);
}

void StatusPoll::Indicators() {
    if (c_.BaseConnected) {
        f_.SBStatusBase->SetPicture(ui::LedPicture::LedGreen);
    } else {
        f_.SBStatusBase->SetPicture(ui::LedPicture::LedRed);
        f_.ShowVideoLost();
    }
    emit ConnectionStates(c_.BaseConnected, c_.SubscriberConnected, c_.DemodulatorConnected);
    if (c_.RadioLinkOn) {
        f_.SBStatusPower->SetPicture(c_.PowerBlinkPhase == 1 ? ui::LedPicture::LedBlue
                                                             : ui::LedPicture::LedGray);
        c_.PowerBlinkPhase = c_.PowerBlinkPhase == 1 ? 0 : 1;
    } else {
        f_.SBStatusPower->SetPicture(ui::LedPicture::LedGray);
        c_.PowerBlinkPhase = 0;
    }
}

void StatusPoll::CloseLostPort(orv::PortHandle& port) {
    c_.log.AppendLogLine(orv::CloseComPort(port) ? "Пристрій відключено."
                                                 : "Помилка при відключенні.");
    c_.log.AppendLogLine(QString());
}

} // namespace app
