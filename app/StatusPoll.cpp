#include "app/StatusPoll.h"

#include "app/BaseConnection.h"
#include "app/Windows.h"

#include "ui/Guarded.h"

#include "link/Commands.h"
#include "link/Deadline.h"
#include "link/Exchanges.h"
#include "link/Pauses.h"
#include "link/QualityFigures.h"
#include "link/ReplyFields.h"
#include "link/TextHelpers.h"

namespace app {

namespace {

constexpr int kStepPauseMs = 10;
constexpr int kLossPauseMs = 100;

QString Text(const std::string& deviceText) {
    return orv::FromCp1251(deviceText);
}
QString Real(double value) {
    return QString::fromStdString(orv::FormatReal(value));
}

void SetTextColour(QLineEdit& edit, const QColor& colour) {
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Text, colour);
    edit.setPalette(palette);
}

// Checks a radio button unless it is checked already (its handler runs as for a click).
void Check(QRadioButton& button) {
    if (!button.isChecked())
        button.setChecked(true);
}

struct StateRow {
    orv::BaseState state;
    const char* text;
    QColor colour;
    bool resetTelemetry;
};

const StateRow kStateRows[] = {
    {orv::BaseState::Off, "Зв'язок вимкнено", Qt::red, true},
    {orv::BaseState::CallingSubscriber, "Виклик абонента", Qt::blue, true},
    {orv::BaseState::ProgrammingSubscriber, "Програмування абонента", Qt::darkGreen, false},
    {orv::BaseState::MemoryError, "Помилка FRAM", Qt::red, false},
    {orv::BaseState::NotTuned, "База не налагоджена", Qt::red, false},
    {orv::BaseState::HighVoltage, "Перевищена напруга живлення вихідного каскаду", Qt::red, false},
};

} // namespace

void StatusPoll::Tick() {
    if (running_)
        return;
    running_ = true;
    ui::Guarded(w_.console.dialogs, [&] { RunTick(); });
    running_ = false;
}

void StatusPoll::RunTick() {
    const long long start = orv::MonotonicNs();
    QString videoText;
    if (w_.console.BaseConnected && w_.console.StatusPollingEnabled)
        BasePart(videoText);
    if (w_.console.SubscriberConnected)
        SubscriberPart();
    Indicators();
    const double ms = static_cast<double>(orv::MonotonicNs() - start) / 1e6;
    w_.Form1->StatusBar1->SetPanelText(3, videoText + QStringLiteral("   ") + Real(ms) +
                                              QStringLiteral(" ms"));
}

void StatusPoll::BasePart(QString& videoText) {
    if (!KeepAlive())
        return;
    TForm1& f = *w_.Form1;
    orv::DelayProcessingEvents(kStepPauseMs);
    const orv::Reply state =
        orv::LineExchange(w_.console.BasePort, orv::kGetState, orv::kDefaultReply);
    f.EditSTATE2->setText(Text(state.text));
    std::optional<int> subscriberVoltage;
    if (state.Ok() && ShowState(state.text)) {
        LinkQuality();
        subscriberVoltage = SubscriberTelemetry(videoText);
    }
    const std::optional<int> baseVoltage = BaseTelemetry();
    ShowVoltages(baseVoltage, subscriberVoltage);
}

bool StatusPoll::KeepAlive() {
    orv::DelayProcessingEvents(kStepPauseMs);
    if (orv::ProbeExchange(w_.console.BasePort, orv::kGetType, orv::kDefaultReply).Ok())
        return true;
    BaseLost();
    return false;
}

void StatusPoll::BaseLost() {
    TForm1& f = *w_.Form1;
    orv::Console& c = w_.console;
    CloseLostPort(c.BasePort);
    f.SBStatusBase->SetPicture(ui::LedPicture::LedRed);
    BaseConnection::ShowNotConnected(f);
    c.BaseConnected = false;
    f.SBStatusBase->setChecked(false);
    c.RadioLinkOn = false;
    ShowVideoLost();
    orv::DelayProcessingEvents(kLossPauseMs);
}

bool StatusPoll::ShowState(const std::string& reply) {
    TForm1& f = *w_.Form1;
    const orv::BaseState state = orv::StateWord(reply);
    if (state == orv::BaseState::On) {
        SetTextColour(*f.EditSTATE, Qt::black);
        return true;
    }
    for (const StateRow& row : kStateRows) {
        if (row.state != state)
            continue;
        f.EditSTATE->setText(QString::fromUtf8(row.text));
        SetTextColour(*f.EditSTATE, row.colour);
        if (row.resetTelemetry) {
            f.Edit4->setText(QStringLiteral("0 %"));
            f.Edit6->setText(QStringLiteral("0 %"));
            f.Edit5->setText(QStringLiteral("-125 dBm"));
            f.Edit7->setText(QStringLiteral("-125 dBm"));
            f.Edit9->setText(QStringLiteral("N/A"));
        }
    }
    return false;
}

void StatusPoll::LinkQuality() {
    TForm1& f = *w_.Form1;
    orv::DelayProcessingEvents(kStepPauseMs);
    const orv::Reply got =
        orv::LineExchange(w_.console.BasePort, orv::kGetQvolPack, orv::kDefaultReply);
    if (!got.Ok())
        return;
    const std::string& reply = got.text;
    const std::optional<orv::QualityReply> quality = orv::ParseQualityReply(reply);
    if (!quality) {
        f.EditSTATE->setText(QStringLiteral("!!!"));
        return;
    }
    f.EditSTATE->setText(Text(reply));

    int rateButton = 0;
    if (f.RB_Rate1->isChecked())
        rateButton = 1;
    else if (f.RB_Rate2->isChecked())
        rateButton = 2;
    else if (f.RB_Rate3->isChecked())
        rateButton = 3;
    auto showStream = [&](QLineEdit& edit, const std::string& countText) {
        const int packets = orv::TextToInt(std::string_view(countText));
        if (packets == orv::kNoPacketFigure) {
            edit.setText(QStringLiteral("0 %"));
            return;
        }
        if (const int n = orv::QualityDivisor(rateButton); n > 0)
            edit.setText(QString::number(orv::StreamQualityPercent(packets, n)) + " %");
    };
    showStream(*f.Edit4, quality->transmitted);
    showStream(*f.Edit6, quality->received);
    f.Edit5->setText(
        QString::number(orv::SignalLevelDbm(orv::TextToInt(std::string_view(quality->baseRssi)))) +
        " dBm");
    f.Edit7->setText(QString::number(orv::SignalLevelDbm(
                         orv::TextToInt(std::string_view(quality->subscriberRssi)))) +
                     " dBm");

    auto showBit = [&](QCheckBox& box, orv::BitReport bit) {
        if (bit == orv::BitReport::Zero) {
            box.setChecked(false);
            ShowVideoLost();
        } else if (bit == orv::BitReport::One) {
            box.setChecked(true);
        }
    };
    showBit(*f.CheckBoxMUS, quality->mus);
    showBit(*f.CheckBoxAUS, quality->aus);
}

std::optional<int> StatusPoll::SubscriberTelemetry(QString& videoText) {
    TForm1& f = *w_.Form1;
    orv::DelayProcessingEvents(kStepPauseMs);
    const orv::Reply got =
        orv::LineExchange(w_.console.BasePort, orv::kGetTelemetryAbn, orv::kDefaultReply);
    const std::string& reply = got.text;
    if (!got.Ok() || !orv::HasTelemetry(reply, orv::kAbnVpowMarker))
        return std::nullopt;
    const int voltage = orv::TelemetryVoltage(reply, orv::kAbnVpowMarker);
    f.Edit9->setText(QString::number(orv::Temperature(reply)));
    if (w_.console.FirmwareVersion < 4)
        return voltage;

    videoText = Text(orv::VideoTelemetryText(reply));
    switch (orv::SubscriberLedMode(reply)) {
    case 0:
        Check(*f.RadioButton1);
        break;
    case 1:
        Check(*f.RadioButton2);
        break;
    default:
        break;
    }
    switch (orv::SubscriberVideoInput(reply)) {
    case 0:
        Check(*f.RButtonAuto);
        break;
    case 1:
        Check(*f.RButtonCVBS);
        break;
    case 2:
        Check(*f.RButtonHDMI);
        break;
    case 3:
        ShowVideoLost();
        break;
    default:
        break;
    }
    return voltage;
}

std::optional<int> StatusPoll::BaseTelemetry() {
    orv::DelayProcessingEvents(kStepPauseMs);
    const orv::Reply got =
        orv::LineExchange(w_.console.BasePort, orv::kGetTelemetryBase, orv::kDefaultReply);
    const std::string& reply = got.text;
    if (!got.Ok() || !orv::HasTelemetry(reply, orv::kMstVpowMarker))
        return std::nullopt;
    const int voltage = orv::TelemetryVoltage(reply, orv::kMstVpowMarker);
    w_.Form1->Edit8->setText(QString::number(orv::Temperature(reply)));
    return voltage;
}

void StatusPoll::ShowVoltages(std::optional<int> base, std::optional<int> subscriber) {
    // A base voltage that was not read in this tick is shown as "N/A" rather than as a figure
    // from an earlier tick.
    const QString baseText =
        base ? Real(*base * 0.1) + QStringLiteral(" V") : QStringLiteral("N/A");
    const QString subscriberText = subscriber && *subscriber >= 1 && *subscriber <= 499
                                       ? Real(*subscriber * 0.1) + QStringLiteral(" V")
                                       : QStringLiteral("N/A");
    w_.Form1->StatusBar1->SetPanelText(2, QStringLiteral("Vmst - ") + baseText +
                                              QStringLiteral(";   Vslv - ") + subscriberText);
}

void StatusPoll::SubscriberPart() {
    orv::Console& c = w_.console;
    if (orv::LineExchange(c.SubscriberPort, orv::kGetType, orv::kDefaultReply).Ok())
        return;
    CloseLostPort(c.SubscriberPort);
    w_.Form5->SBStatusSlave->SetPicture(ui::LedPicture::LedRed);
    c.SubscriberConnected = false;
    w_.Form5->SBStatusSlave->setChecked(false);
    orv::DelayProcessingEvents(kLossPauseMs);
}

void StatusPoll::Indicators() {
    TForm1& f = *w_.Form1;
    orv::Console& c = w_.console;
    if (c.BaseConnected) {
        f.SBStatusBase->SetPicture(ui::LedPicture::LedGreen);
    } else {
        f.SBStatusBase->SetPicture(ui::LedPicture::LedRed);
        w_.Form3->hide();
        ShowVideoLost();
    }
    w_.Form5->SBStatusSlave->SetPicture(c.SubscriberConnected ? ui::LedPicture::LedGreen
                                                              : ui::LedPicture::LedRed);
    w_.Form5->SBStatusUnit3->SetPicture(c.DemodulatorConnected ? ui::LedPicture::LedGreen
                                                               : ui::LedPicture::LedRed);
    if (c.RadioLinkOn) {
        f.SBStatusPower->SetPicture(c.PowerBlinkPhase == 1 ? ui::LedPicture::LedBlue
                                                           : ui::LedPicture::LedGray);
        c.PowerBlinkPhase = c.PowerBlinkPhase == 1 ? 0 : 1;
    } else {
        f.SBStatusPower->SetPicture(ui::LedPicture::LedGray);
        c.PowerBlinkPhase = 0;
    }
}

void StatusPoll::CloseLostPort(orv::PortHandle& port) {
    w_.log.AppendLogLine(orv::CloseComPort(port) ? "Пристрій відключено."
                                                 : "Помилка при відключенні.");
    w_.log.AppendLogLine(QString());
}

void StatusPoll::ShowVideoLost() {
    w_.Form1->SB_Video_Status->SetPicture(ui::LedPicture::LedRed);
    w_.Form1->SB_Video_Power->SetPicture(ui::LedPicture::LedGray);
}

} // namespace app
