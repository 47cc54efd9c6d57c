#include "app/BaseConnection.h"

#include "app/RadioControls.h"
#include "app/TForm1.h"

#include "ui/FormControls.h"

#include "ui/BusyCursor.h"

#include "link/Commands.h"
#include "link/Exchanges.h"
#include "link/Pauses.h"
#include "link/PortScan.h"
#include "link/ReplyFields.h"
#include "link/TextHelpers.h"

#include <stdexcept>

namespace app {

namespace {

QString ProbeFailureMessage(orv::ExchangeResult result) {
    switch (result) {
    case orv::ExchangeTooLong:
        return QStringLiteral(
            "Перевищено довжину повідомлення. Переходимо до наступного пристрою.");
    case orv::ExchangeLateReply:
        return QStringLiteral("Перевищено час очікування. Переходимо до наступного пристрою.");
    default:
        return QStringLiteral("Нема відповіді. Переходимо до наступного пристрою.");
    }
}

} // namespace

void BaseConnection::Click() {
    TForm1& f = f_;
    f.ProgressBar1->setValue(0);
    if (f.SBStatusBase->isChecked())
        ConnectBase();
    else
        DisconnectBase();
}

void BaseConnection::ScanPorts() {
    orv::ExchangeLog& log = c_.log;
    log.ClearLog();
    ports_.Clear();
    log.SetLogStyle(std::nullopt, true);
    log.AppendLogLine("Визначаємо перелік вільних COM-портів");
    log.AppendLogLine(QString());
    orv::ListFreePorts(c_.ports, ports_, log);
    orv::DelayProcessingEvents(100);
    log.AppendLogLine(QString());
}

void BaseConnection::ConnectBase() {
    TForm1& f = f_;
    if (f.TimerReadStatus->isActive())
        f.TimerReadStatus->stop();
    const ui::BusyCursor busy;
    ScanAndIdentify();
    orv::DelayProcessingEvents(500);
}

void BaseConnection::ScanAndIdentify() {
    TForm1& f = f_;
    orv::ExchangeLog& log = c_.log;
    ScanPorts();
    log.SetLogStyle(orv::LogColour::Green, true, 10);
    log.AppendLogLine("Підключення базової станції ...");
    log.AppendLogLine(QString());
    orv::DelayProcessingEvents(500);

    if (!c_.base.Connected()) {
        QComboBox& list = portChoice_;
        bool identified = false;
        // The list is read afresh on every pass: a handler run during a pause may change it.
        for (int i = 0; i < list.count() && !identified; ++i) {
            list.setCurrentIndex(i);
            identified = TryPort(list.itemText(i));
            if (!identified)
                orv::DelayProcessingEvents(200);
        }
        if (!identified)
            ShowNotConnected();
    }
}

bool BaseConnection::TryPort(const QString& entry) {
    orv::Console& c = c_;
    orv::ExchangeLog& log = c_.log;
    log.SetLogStyle(std::nullopt, true);
    log.AppendLogLine(QStringLiteral("Підключаємося до порту № - ") + entry);
    if (!c.base.OpenPort(c.ports, orv::TextToInt(entry))) {
        log.AppendLogLine(QStringLiteral("Нема підключення. COM Port № - ") + entry);
        log.AppendLogLine(QString());
        return false;
    }
    log.AppendLogLine(QStringLiteral("COM Port № - ") + entry);
    log.AppendLogLine(QString());
    const orv::Reply probe =
        orv::ProbeExchange(c.base.Port(), orv::kGetTypeProbe, orv::kIdentifyReply);
    const std::string& probeReply = probe.text;
    if (!probe.Ok()) {
        log.AppendLogLine(ProbeFailureMessage(probe.result));
        log.AppendLogLine(QString());
        c.base.ClosePort();
        return false;
    }
    log.AppendLogLine("Відповідь:");
    log.AppendLogLine(std::string_view(probeReply));
    if (!orv::Contains(probeReply, orv::kBaseIdentity)) {
        orv::SleepMs(20);
        log.AppendLogLine("Тип пристрою не відповідає.");
        log.AppendLogLine("Помилка данных. Переходимо до наступного пристрою.");
        log.AppendLogLine(QString());
        c.base.ClosePort();
        return false;
    }
    RunConnectionSequence(entry);
    return true;
}

void BaseConnection::Send(std::string_view command, std::string_view marker) {
    reply_ = orv::LoggedExchange(c_, command, marker).text;
    if (c_.base.Port().vanished)
        throw std::runtime_error("Зв'язок з базовою станцією втрачено під час підключення.");
}

void BaseConnection::RunConnectionSequence(const QString& entry) {
    try {
        ReadSettings(entry);
    } catch (...) {
        // A sequence that stops half-way leaves nothing that looks connected.
        Abandon();
        throw;
    }
}

void BaseConnection::ShowNotConnected() {
    c_.log.SetLogStyle(orv::LogColour::Red, true, 12);
    c_.log.AppendLogLine("Базова станція не підключена.");
    c_.log.AppendLogLine(QString());
    f_.ShowBaseNotConnected();
    f_.SBStatusBase->setChecked(false);
}

void BaseConnection::Abandon() {
    orv::Console& c = c_;
    f_.TrackBarPowBase->setEnabled(false);
    f_.TrackBarPowSlave->setEnabled(false);
    c.base.Abandoned();
    ShowNotConnected();
}

void BaseConnection::ReadSettings(const QString& entry) {
    TForm1& f = f_;
    orv::Console& c = c_;
    orv::ExchangeLog& log = c_.log;

    log.SetLogStyle(orv::LogColour::Green);
    log.AppendLogLine("Базовая станція підключена.");
    log.AppendLogLine(QString());
    log.AppendLogLine(QStringLiteral("COM порт № - ") + entry);
    log.AppendLogLine(QString());
    c.base.Identified();
    orv::DelayProcessingEvents(100);

    Send(orv::kOffWork);
    c.base.SetRadioLinkOn(false);
    Send(orv::SetAnt(1));

    {
        // The power and rate handlers send nothing while the device's values are loaded.
        const orv::ControlsUpdating updating(c);
        Send(orv::kGetPowMst, orv::kMstPowMarker);
        c.BasePowerLevel = orv::PowerLevel(reply_, orv::kMstPowMarker);
        f.Edit1->setText(QString::number(c.BasePowerLevel));
        f.TrackBarPowBase->setValue(kTopPowerPosition - c.BasePowerLevel);
        Send(orv::kGetPowAbn, orv::kAbnPowMarker);
        c.SubscriberPowerLevel = orv::PowerLevel(reply_, orv::kAbnPowMarker);
        f.Edit2->setText(QString::number(c.SubscriberPowerLevel));
        f.TrackBarPowSlave->setValue(kTopPowerPosition - c.SubscriberPowerLevel);
        f.TrackBarPowBase->setEnabled(true);
        f.TrackBarPowSlave->setEnabled(true);

        Send(orv::kGetRate, orv::kRateMarker);
        switch (orv::RateButton(reply_)) {
        case 1:
            f.RB_Rate1->setChecked(true);
            break;
        case 2:
            f.RB_Rate2->setChecked(true);
            break;
        case 3:
            f.RB_Rate3->setChecked(true);
            break;
        default:
            break;
        }
    }

    Send(orv::kGetSerNumb, orv::kNumberMarker);
    c.SerialNumber = orv::SerialNumber(reply_);
    f.StatusBar1->SetPanelText(1, QStringLiteral("Серійний номер - ") +
                                      orv::FromCp1251(c.SerialNumber));

    Send(orv::kGetVers, orv::kVersionMarker);
    c.FirmwareVersionText = orv::FirmwareText(reply_);
    c.FirmwareVersion = orv::TextToInt(std::string_view(c.FirmwareVersionText));
    f.StatusBar1->SetPanelText(1, f.StatusBar1->PanelText(1) + QStringLiteral("    Версія ПЗ - ") +
                                      orv::FromCp1251(c.FirmwareVersionText));

    const orv::Band band = orv::BandMHz(reply_);
    c.WorkFreqMin = c.ServFreqMin = c.WorkFreqLowLimit = c.ServFreqLowLimit = band.minMHz;
    c.WorkFreqMax = c.ServFreqMax = c.WorkFreqHighLimit = c.ServFreqHighLimit = band.maxMHz;
    const std::pair<ui::LabeledEdit*, double> edits[] = {
        {f.LabEdFreqMinServ, c.ServFreqLowLimit},
        {f.LabEdFreqMaxServ, c.ServFreqHighLimit},
        {f.LabEdFreqMinWork, c.WorkFreqLowLimit},
        {f.LabEdFreqMaxWork, c.WorkFreqHighLimit},
    };
    for (const auto& [edit, value] : edits) {
        edit->setText(QString::fromStdString(orv::FormatReal(value)));
        ui::SetTextColour(*edit->Edit(), Qt::black);
    }

    const bool video = c.FirmwareVersion >= 4;
    for (QWidget* control : std::initializer_list<QWidget*>{
             f.CBoxLevelVideo, f.SButtonSettVideo, f.RButtonHDMI, f.RButtonCVBS, f.RButtonAuto,
             f.RadioButton1, f.RadioButton2})
        control->setEnabled(video);
    if (video)
        f.CBoxLevelVideo->setCurrentIndex(0);

    c.ActiveSubscriber = 1;
    Send(orv::SetNumAbn(c.ActiveSubscriber));
    f.SubscriberButtons()[static_cast<size_t>(c.ActiveSubscriber - 1)]->setChecked(true);

    Send(orv::kGetSkp, orv::kBaseValueMarker);
    c.SkpSetting = orv::SkpValue(reply_);
    if (c.SkpSetting <= 10) {
        Send(orv::kSetSkpDefault);
        c.SkpSetting = 50;
    }
    emit SkpRead(c.SkpSetting);

    Send(orv::kGetUs, orv::kBaseValueMarker);
    emit UartSpeedRead(orv::FromCp1251(orv::TextAfterToCr(reply_, orv::kBaseValueMarker)));

    Send(orv::kSetCntrlUsb);
    Send(orv::kGetTemperThreshold, orv::kTemperThresholdMarker);
    if (orv::NeedsTemperThreshold(reply_))
        Send(orv::kSetTemperThreshold70);

    f.TimerReadStatus->start();
}

void BaseConnection::DisconnectBase() {
    TForm1& f = f_;
    orv::Console& c = c_;
    f.TrackBarPowBase->setEnabled(false);
    f.TrackBarPowSlave->setEnabled(false);
    if (c.base.Connected()) {
        if (c.base.ClosePort()) {
            c_.log.AppendLogLine("Базова станція відключена.");
            c_.log.AppendLogLine(QString());
        } else {
            c_.log.AppendLogLine("Базова станція. Помилка при відключенні.");
            c_.log.AppendLogLine(QString());
        }
    }
    c.base.Disconnected();
}

} // namespace app
