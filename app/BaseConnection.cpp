#include "app/BaseConnection.h"

#include "ui/Guarded.h"

#include "link/Commands.h"
#include "link/Exchanges.h"
#include "link/Pauses.h"
#include "link/PortIdentifier.h"
#include "link/PortListMirror.h"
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

// The scan's last pause, the busy cursor still shown.
constexpr int kAfterScanMs = 500;

} // namespace

void BaseConnection::Click() {
    view_.ShowConnectionProgress(0);
    if (view_.BaseButtonPressed())
        ConnectBase();
    else
        DisconnectBase();
}

void BaseConnection::ConnectBase(int only) {
    view_.StopPollTimer();
    busy_.emplace();
    connecting_ = true;
    console_.log.ClearLog();
    // The listing and the probing run on the base link's thread; the port found comes back
    // open, and the station's settings are read here.
    const bool identify = !console_.base.Connected();
    const int first = orv::RememberedPort(kRememberedAs);
    orv::PortListMirror<ui::ComboPortList> list(ports_, &ports_.Combo(), &console_.base);
    const orv::PortMap* ports = &console_.ports;
    orv::ExchangeLog* log = &console_.log;
    console_.base.Run(
        this,
        [=]() mutable {
            const orv::PortIdentifier identifier(*ports, *log, kBaseProfile);
            identifier.ListAndAnnounce(list);
            return identify ? identifier.Find(list, orv::DeviceKey(orv::Device::Base), only, first)
                            : orv::FoundPort{};
        },
        [this, identify](orv::JobOutcome<orv::FoundPort>& outcome) {
            const std::optional<QString> error = ui::ErrorOf([&] {
                if (identify)
                    TakeFound(outcome.Get());
            });
            connecting_ = false;
            if (error) {
                busy_.reset();
                console_.dialogs.ErrorReport(*error);
                return;
            }
            console_.base.After(kAfterScanMs, this, [this] { busy_.reset(); });
        });
}

orv::PortAnswer BaseConnection::AskBase(int com, std::string& serial) const {
    orv::PortHandle port;
    port.owner = orv::DeviceKey(orv::Device::Base);
    return orv::PortIdentifier(console_.ports, console_.log, kBaseProfile).Ask(com, port, serial);
}

void BaseConnection::Reconnect(int com) {
    if (console_.base.Connected() || connecting_)
        return;
    // As a click that presses the base button.
    view_.SetBaseButtonPressed(true);
    view_.ShowConnectionProgress(0);
    ConnectBase(com);
}

void BaseConnection::TakeFound(orv::FoundPort& found) {
    if (found.com == 0) {
        ShowNotConnected();
        return;
    }
    orv::PortHandle& port = console_.base.Port();
    if (!port.empty())
        orv::CloseComPort(port);
    port = found.port;
    orv::RememberPort(kRememberedAs, found.com);
    RunConnectionSequence();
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
    view_.ShowBaseNotConnected();
    view_.SetBaseButtonPressed(false);
}

void BaseConnection::Abandon() {
    view_.EnablePowerControls(false);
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
        view_.ShowBasePower(console_.BasePowerLevel);
        Send(orv::kGetPowAbn, orv::kAbnPowMarker);
        console_.SubscriberPowerLevel = orv::PowerLevel(reply_, orv::kAbnPowMarker);
        view_.ShowSubscriberPower(console_.SubscriberPowerLevel);
        view_.EnablePowerControls(true);

        Send(orv::kGetRate, orv::kRateMarker);
        view_.ShowRate(orv::RateButton(reply_));
    }

    Send(orv::kGetSerNumb, orv::kNumberMarker);
    orv::DeviceIdentity identity{.serialNumber = orv::SerialNumber(reply_)};
    console_.base.SetIdentity(identity);
    view_.ShowSerialNumber(orv::FromCp1251(identity.serialNumber));

    Send(orv::kGetVers, orv::kVersionMarker);
    identity.firmware = orv::FirmwareText(reply_);
    console_.base.SetIdentity(identity);
    console_.FirmwareVersion = orv::TextToInt(std::string_view(identity.firmware));
    view_.ShowFirmware(orv::FromCp1251(identity.firmware));

    const orv::Band band = orv::BandMHz(reply_);
    console_.WorkFreqMin = console_.ServFreqMin = console_.WorkFreqLowLimit =
        console_.ServFreqLowLimit = band.minMHz;
    console_.WorkFreqMax = console_.ServFreqMax = console_.WorkFreqHighLimit =
        console_.ServFreqHighLimit = band.maxMHz;
    view_.ShowFrequencyLimits({console_.ServFreqLowLimit, console_.ServFreqHighLimit,
                               console_.WorkFreqLowLimit, console_.WorkFreqHighLimit});

    view_.EnableVideoControls(console_.FirmwareVersion >= 4);

    console_.ActiveSubscriber = 1;
    Send(orv::SetNumAbn(console_.ActiveSubscriber));
    view_.ShowActiveSubscriber(console_.ActiveSubscriber);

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

    view_.StartPollTimer();
}

void BaseConnection::DisconnectBase() {
    view_.EnablePowerControls(false);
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
