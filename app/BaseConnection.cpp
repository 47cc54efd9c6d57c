#include "app/BaseConnection.h"

#include "app/RadioControls.h"
#include "app/TForm1.h"

#include "ui/FormControls.h"

#include "ui/BusyCursor.h"

#include "link/Commands.h"
#include "link/Exchanges.h"
#include "link/Pauses.h"
#include "link/PortIdentifier.h"
#include "link/RememberedPorts.h"
#include "link/ReplyFields.h"
#include "link/TextHelpers.h"

#include <QScopedValueRollback>

#include <stdexcept>

namespace app {

namespace {

orv::Reply ProbeBase(orv::PortHandle& port) {
    return orv::ProbeExchange(port, orv::kGetTypeProbe, orv::kIdentifyReply);
}

constexpr orv::DeviceProfile kBaseProfile{
    .baud = orv::ComBaudRate,
    .probe = ProbeBase,
    .serialNumber = orv::SerialNumber,
    .identity = orv::kBaseIdentity,
    .resync = &orv::kModemResync,
    .lastPort = orv::kLastScannedPort,
    .connecting = "Підключення базової станції ...",
    .afterConnectingMs = 500,
    .afterRefusedMs = 200,
    .openFailed = "Нема підключення. COM Port № - ",
    .noReply = "Нема відповіді. Переходимо до наступного пристрою.",
    .wrongType = "Тип пристрою не відповідає.",
    .wrongTypeNext = "Помилка данных. Переходимо до наступного пристрою.",
    .found = "Базовая станція підключена.",
};

const QString kRememberedAs = QStringLiteral("base");

} // namespace

void BaseConnection::Click() {
    form_.ProgressBar1->setValue(0);
    if (form_.SBStatusBase->isChecked())
        ConnectBase();
    else
        DisconnectBase();
}

void BaseConnection::ConnectBase(int only) {
    if (form_.TimerReadStatus->isActive())
        form_.TimerReadStatus->stop();
    const ui::BusyCursor busy;
    ScanAndIdentify(only);
    orv::DelayProcessingEvents(500);
}

orv::PortAnswer BaseConnection::AskBase(int com, std::string& serial) {
    orv::PortHandle& port = console_.base.Port();
    if (!port.empty())
        return orv::PortAnswer::NotOpened;
    const orv::PortIdentifier identifier(console_.ports, console_.log, kBaseProfile);
    return identifier.Ask(com, port, serial);
}

void BaseConnection::Reconnect(int com) {
    if (console_.base.Connected() || connecting_)
        return;
    // As a click that presses the base button.
    form_.SBStatusBase->setChecked(true);
    form_.ProgressBar1->setValue(0);
    ConnectBase(com);
}

void BaseConnection::ScanAndIdentify(int only) {
    const QScopedValueRollback<bool> connecting(connecting_, true);
    console_.log.ClearLog();
    const orv::PortIdentifier identifier(console_.ports, console_.log, kBaseProfile);
    identifier.ListAndAnnounce(ports_);

    if (!console_.base.Connected()) {
        const int com = only > 0 ? identifier.TryOnly(ports_, console_.base.Port(), only)
                                 : identifier.Identify(ports_, console_.base.Port(),
                                                       orv::RememberedPort(kRememberedAs));
        if (com > 0) {
            orv::RememberPort(kRememberedAs, com);
            RunConnectionSequence();
        } else {
            ShowNotConnected();
        }
    }
}

void BaseConnection::Send(std::string_view command, std::string_view marker) {
    reply_ = orv::LoggedExchange(console_, command, marker).text;
    if (console_.base.Port().vanished)
        throw std::runtime_error("Зв'язок з базовою станцією втрачено під час підключення.");
}

void BaseConnection::RunConnectionSequence() {
    try {
        ReadSettings();
    } catch (...) {
        // A sequence that stops half-way leaves nothing that looks connected.
        Abandon();
        throw;
    }
}

void BaseConnection::ShowNotConnected() {
    console_.log.SetLogStyle(orv::LogColour::Red, true, 12);
    console_.log.AppendLogLine("Базова станція не підключена.");
    console_.log.AppendLogLine(QString());
    form_.ShowBaseNotConnected();
    form_.SBStatusBase->setChecked(false);
}

void BaseConnection::Abandon() {
    form_.TrackBarPowBase->setEnabled(false);
    form_.TrackBarPowSlave->setEnabled(false);
    console_.base.Abandoned();
    ShowNotConnected();
}

void BaseConnection::ReadSettings() {
    console_.base.Identified();
    orv::DelayProcessingEvents(100);

    Send(orv::kOffWork);
    console_.base.SetRadioLinkOn(false);
    Send(orv::SetAnt(1));

    {
        // The power and rate handlers send nothing while the device's values are loaded.
        const orv::ControlsUpdating updating(console_);
        Send(orv::kGetPowMst, orv::kMstPowMarker);
        console_.BasePowerLevel = orv::PowerLevel(reply_, orv::kMstPowMarker);
        form_.Edit1->setText(QString::number(console_.BasePowerLevel));
        form_.TrackBarPowBase->setValue(kTopPowerPosition - console_.BasePowerLevel);
        Send(orv::kGetPowAbn, orv::kAbnPowMarker);
        console_.SubscriberPowerLevel = orv::PowerLevel(reply_, orv::kAbnPowMarker);
        form_.Edit2->setText(QString::number(console_.SubscriberPowerLevel));
        form_.TrackBarPowSlave->setValue(kTopPowerPosition - console_.SubscriberPowerLevel);
        form_.TrackBarPowBase->setEnabled(true);
        form_.TrackBarPowSlave->setEnabled(true);

        Send(orv::kGetRate, orv::kRateMarker);
        switch (orv::RateButton(reply_)) {
        case 1:
            form_.RB_Rate1->setChecked(true);
            break;
        case 2:
            form_.RB_Rate2->setChecked(true);
            break;
        case 3:
            form_.RB_Rate3->setChecked(true);
            break;
        default:
            break;
        }
    }

    Send(orv::kGetSerNumb, orv::kNumberMarker);
    orv::DeviceIdentity identity{.serialNumber = orv::SerialNumber(reply_)};
    console_.base.SetIdentity(identity);
    form_.StatusBar1->SetPanelText(1, QStringLiteral("Серійний номер - ") +
                                          orv::FromCp1251(identity.serialNumber));

    Send(orv::kGetVers, orv::kVersionMarker);
    identity.firmware = orv::FirmwareText(reply_);
    console_.base.SetIdentity(identity);
    console_.FirmwareVersion = orv::TextToInt(std::string_view(identity.firmware));
    form_.StatusBar1->SetPanelText(1, form_.StatusBar1->PanelText(1) +
                                          QStringLiteral("    Версія ПЗ - ") +
                                          orv::FromCp1251(identity.firmware));

    const orv::Band band = orv::BandMHz(reply_);
    console_.WorkFreqMin = console_.ServFreqMin = console_.WorkFreqLowLimit =
        console_.ServFreqLowLimit = band.minMHz;
    console_.WorkFreqMax = console_.ServFreqMax = console_.WorkFreqHighLimit =
        console_.ServFreqHighLimit = band.maxMHz;
    const std::pair<ui::LabeledEdit*, double> edits[] = {
        {form_.LabEdFreqMinServ, console_.ServFreqLowLimit},
        {form_.LabEdFreqMaxServ, console_.ServFreqHighLimit},
        {form_.LabEdFreqMinWork, console_.WorkFreqLowLimit},
        {form_.LabEdFreqMaxWork, console_.WorkFreqHighLimit},
    };
    for (const auto& [edit, value] : edits) {
        edit->setText(QString::fromStdString(orv::FormatReal(value)));
        ui::SetTextColour(*edit->Edit(), Qt::black);
    }

    const bool video = console_.FirmwareVersion >= 4;
    for (QWidget* control : std::initializer_list<QWidget*>{
             form_.CBoxLevelVideo, form_.SButtonSettVideo, form_.RButtonHDMI, form_.RButtonCVBS,
             form_.RButtonAuto, form_.RadioButton1, form_.RadioButton2})
        control->setEnabled(video);
    if (video)
        form_.CBoxLevelVideo->setCurrentIndex(0);

    console_.ActiveSubscriber = 1;
    Send(orv::SetNumAbn(console_.ActiveSubscriber));
    form_.SubscriberButtons()[static_cast<size_t>(console_.ActiveSubscriber - 1)]->setChecked(true);

    Send(orv::kGetSkp, orv::kBaseValueMarker);
    console_.SkpSetting = orv::SkpValue(reply_);
    if (console_.SkpSetting <= 10) {
        Send(orv::kSetSkpDefault);
        console_.SkpSetting = 50;
    }
    emit SkpRead(console_.SkpSetting);

    Send(orv::kGetUs, orv::kBaseValueMarker);
    emit UartSpeedRead(orv::FromCp1251(orv::TextAfterToCr(reply_, orv::kBaseValueMarker)));

    Send(orv::kSetCntrlUsb);
    Send(orv::kGetTemperThreshold, orv::kTemperThresholdMarker);
    if (orv::NeedsTemperThreshold(reply_))
        Send(orv::kSetTemperThreshold70);

    form_.TimerReadStatus->start();
}

void BaseConnection::DisconnectBase() {
    form_.TrackBarPowBase->setEnabled(false);
    form_.TrackBarPowSlave->setEnabled(false);
    if (console_.base.Connected()) {
        if (console_.base.ClosePort()) {
            console_.log.AppendLogLine("Базова станція відключена.");
            console_.log.AppendLogLine(QString());
        } else {
            console_.log.AppendLogLine("Базова станція. Помилка при відключенні.");
            console_.log.AppendLogLine(QString());
        }
    }
    console_.base.Disconnected();
}

} // namespace app
