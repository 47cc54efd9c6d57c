/*
 * Turns a click of the base button into a connection made of two jobs on the base link's thread:
 * one lists and probes the ports, the other reads the station's settings over the port found. Each
 * job returns a result, and its callback moves that result into the console's state and the view.
 * connecting_ guards the whole span; a callback that starts no further job ends it through
 * EndConnecting. The second job fills StationSettings in request order, and ShowStation walks it
 * in the same order, so a sequence that stopped early is shown up to its last good reply.
 */
#include "app/BaseConnection.h"

#include "ui/Guarded.h"

#include "console/LoggedExchanges.h"
#include "console/PortIdentifier.h"
#include "console/PortListMirror.h"
#include "console/RememberedPorts.h"
#include "link/PartialRead.h"
#include "link/Pauses.h"
#include "protocol/Commands.h"
#include "protocol/ReplyFields.h"
#include "protocol/TextHelpers.h"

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

// ConnectBase reads the remembered port under this key and TakeFound writes it, so both must use
// the same one.
const QString kRememberedAs = QStringLiteral("base");

// The scan's last pause, the busy cursor still shown.
constexpr int kAfterScanMs = 500;

// The pause between identification and the first request of the connection sequence.
constexpr int kBeforeSequenceMs = 100;
constexpr int kFirstSubscriber = 1;
// Stands for the station's value after kSetSkpDefault, which is not read back, so this number and
// that command have to agree.
constexpr int kDefaultSkp = 50;

// One logged exchange of the connection sequence, on the base link's thread; the reply's text
// (with marker, only a reply that holds it). A device that went away ends the sequence.
std::string Send(orv::Console& console, std::string_view command, std::string_view marker = {}) {
    std::string reply = orv::LoggedExchange(console, command, marker).text;
    // Checked after each exchange, since the reply alone may not tell a lost device from an
    // unexpected answer.
    if (console.base.Port().vanished)
        throw std::runtime_error("Зв'язок з базовою станцією втрачено під час підключення.");
    return reply;
}

} // namespace

// What the connection sequence read of the station, as it read it; what it did not reach stays
// empty.
struct StationSettings {
    std::optional<int> basePower;
    std::optional<int> subscriberPower;
    std::optional<int> rate;
    std::optional<std::string> serialNumber;
    std::optional<std::string> firmwareText;
    std::optional<int> firmwareVersion;
    std::optional<orv::Band> band;
    bool subscriberChosen = false;
    // Kept apart from skp because the sequence can stop between the two: a station that reads 8
    // gives skpRead 8, and skp becomes 50 only once the default has been sent.
    std::optional<int> skpRead;
    std::optional<int> skp; // as read, or the default the station was given instead
    std::optional<QString> uartSpeed;
    // Set after the last exchange; the status poll starts only on this.
    bool complete = false;
};

namespace {

// The connection sequence's exchanges, on the base link's thread: each reply is parsed as it
// comes, so that a reply that cannot be read ends the sequence before the next request.
void ReadStation(orv::Console& console, StationSettings& read) {
    orv::SleepMs(kBeforeSequenceMs);
    Send(console, orv::kOffWork);
    Send(console, orv::SetAnt(1));

    read.basePower =
        orv::PowerLevel(Send(console, orv::kGetPowMst, orv::kMstPowMarker), orv::kMstPowMarker);
    read.subscriberPower =
        orv::PowerLevel(Send(console, orv::kGetPowAbn, orv::kAbnPowMarker), orv::kAbnPowMarker);
    read.rate = orv::RateButton(Send(console, orv::kGetRate, orv::kRateMarker));
    read.serialNumber = orv::SerialNumber(Send(console, orv::kGetSerNumb, orv::kNumberMarker));

    // One reply yields the firmware text, its number and the band. Each is stored as soon as it is
    // parsed, so a band that cannot be read still leaves the first two.
    const std::string version = Send(console, orv::kGetVers, orv::kVersionMarker);
    read.firmwareText = orv::FirmwareText(version);
    read.firmwareVersion = orv::TextToInt(std::string_view(*read.firmwareText));
    read.band = orv::BandMHz(version);

    Send(console, orv::SetNumAbn(kFirstSubscriber));
    read.subscriberChosen = true;

    read.skpRead = orv::SkpValue(Send(console, orv::kGetSkp, orv::kBaseValueMarker));
    // The limit is inclusive: 10 is replaced by the default, 11 is kept. skp is filled after the
    // send, so it stays empty if the device vanishes during it.
    if (*read.skpRead <= 10)
        Send(console, orv::kSetSkpDefault);
    read.skp = *read.skpRead <= 10 ? kDefaultSkp : *read.skpRead;

    const std::string speed = Send(console, orv::kGetUs, orv::kBaseValueMarker);
    read.uartSpeed = orv::FromCp1251(orv::TextAfterToCr(speed, orv::kBaseValueMarker));

    Send(console, orv::kSetCntrlUsb);
    if (orv::NeedsTemperThreshold(
            Send(console, orv::kGetTemperThreshold, orv::kTemperThresholdMarker)))
        Send(console, orv::kSetTemperThreshold70);
    read.complete = true;
}

} // namespace

void BaseConnection::Click() {
    if (connecting_) {
        // The connection under way goes on: the button stays pressed.
        view_.SetBaseButtonPressed(true);
        return;
    }
    view_.ShowConnectionProgress(0);
    // The button already has its new state here. The connecting_ test has to come first, or a
    // click that releases the button would close the port under the running job.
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
    // The job gets pointers to the port map and the log, and a copy of the list mirror, so it does
    // not reach through this object from the other thread.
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
            // Stays false when no base was found or when something throws, and the connection ends
            // here. When true, the second job is under way and its callback calls EndConnecting,
            // so connecting_ must not be cleared yet.
            bool sequenceRuns = false;
            std::optional<QString> error = ui::ErrorOf([&] {
                if (identify)
                    sequenceRuns = TakeFound(outcome.Get());
            });
            if (!sequenceRuns)
                EndConnecting(std::move(error));
        });
}

orv::PortAnswer BaseConnection::AskBase(int com, std::string& serial) const {
    // Uses the scan's own profile, so both apply the same test for a base station.
    return orv::PortIdentifier(console_.ports, console_.log, kBaseProfile)
        .Ask(com, orv::DeviceKey(orv::Device::Base), serial);
}

void BaseConnection::Reconnect(int com) {
    // Checked before the button is touched, as a second ConnectBase would start another scan over
    // the one under way.
    if (console_.base.Connected() || connecting_)
        return;
    // As a click that presses the base button.
    view_.SetBaseButtonPressed(true);
    view_.ShowConnectionProgress(0);
    ConnectBase(com);
}

bool BaseConnection::TakeFound(orv::FoundPort& found) {
    // Port number 0 means that the scan found no base.
    if (found.com == 0) {
        ShowNotConnected();
        return false;
    }
    orv::PortHandle& port = console_.base.Port();
    // A handle left from an earlier connection is closed before the assignment overwrites it.
    if (!port.empty())
        orv::CloseComPort(port);
    port = found.port;
    // Written only for a port where a base was identified, so a scan without result keeps the
    // earlier entry. It comes before the sequence, so the port is remembered even if reading the
    // settings fails.
    orv::RememberPort(kRememberedAs, found.com);
    RunConnectionSequence();
    return true;
}

void BaseConnection::RunConnectionSequence() {
    console_.base.Identified();
    orv::Console* console = &console_;
    console_.base.RunOnPort(
        this,
        [console] {
            // Returns the settings read so far together with the error that stopped the reading,
            // instead of losing them to the exception.
            return orv::ReadPartly<StationSettings>(
                [console](StationSettings& read) { ReadStation(*console, read); });
        },
        [this](orv::JobOutcome<orv::PartialRead<StationSettings>>& outcome) {
            std::optional<QString> error = ui::ErrorOf([&] {
                const orv::PartialRead<StationSettings>& station = outcome.Get();
                try {
                    // Shown before the error is raised again, so the values that did arrive reach
                    // the windows. Abandon then disables the power controls that ShowStation may
                    // have enabled, and the rethrown error travels through ErrorOf to
                    // EndConnecting.
                    ShowStation(station.read);
                    station.ThrowIfStopped();
                } catch (...) {
                    // A sequence that stops half-way leaves nothing that looks connected.
                    Abandon();
                    throw;
                }
            });
            EndConnecting(std::move(error));
        });
}

void BaseConnection::ShowNotConnected() {
    console_.log.SetLogStyle(orv::LogColour::Red, true, 12);
    console_.log.AppendLogLine("Базова станція не підключена.");
    console_.log.AppendLogLine(QString());
    view_.ShowBaseNotConnected();
    // The click left the button pressed; released, its next click asks for a connection again.
    view_.SetBaseButtonPressed(false);
}

void BaseConnection::Abandon() {
    view_.EnablePowerControls(false);
    console_.base.Abandoned();
    ShowNotConnected();
}

// Returns at the first value that is missing, because the sequence read nothing after it. With the
// base power read but not the subscriber's, for example, the base level is shown and the power
// controls are not enabled.
void BaseConnection::ShowStation(const StationSettings& read) {
    console_.base.SetRadioLinkOn(false);
    {
        // The power and rate handlers send nothing while the device's values are loaded.
        const orv::ControlsUpdating updating(console_);
        if (!read.basePower)
            return;
        console_.BasePowerLevel = *read.basePower;
        view_.ShowBasePower(console_.BasePowerLevel);
        if (!read.subscriberPower)
            return;
        console_.SubscriberPowerLevel = *read.subscriberPower;
        view_.ShowSubscriberPower(console_.SubscriberPowerLevel);
        view_.EnablePowerControls(true);
        if (!read.rate)
            return;
        view_.ShowRate(*read.rate);
    }

    if (!read.serialNumber)
        return;
    orv::DeviceIdentity identity{.serialNumber = *read.serialNumber};
    // Set with the serial number alone first, then again with the firmware, so the link knows the
    // station's number even if the version reply failed.
    console_.base.SetIdentity(identity);
    view_.ShowSerialNumber(orv::FromCp1251(identity.serialNumber));

    if (!read.firmwareText)
        return;
    identity.firmware = *read.firmwareText;
    console_.base.SetIdentity(identity);
    if (!read.firmwareVersion)
        return;
    console_.FirmwareVersion = *read.firmwareVersion;
    view_.ShowFirmware(orv::FromCp1251(identity.firmware));

    if (!read.band)
        return;
    // The service and working ranges both start as the full band: one reported as 100 to 200 MHz
    // sets the four lower values to 100 and the four upper ones to 200.
    console_.WorkFreqMin = console_.ServFreqMin = console_.WorkFreqLowLimit =
        console_.ServFreqLowLimit = read.band->minMHz;
    console_.WorkFreqMax = console_.ServFreqMax = console_.WorkFreqHighLimit =
        console_.ServFreqHighLimit = read.band->maxMHz;
    view_.ShowFrequencyLimits({console_.ServFreqLowLimit, console_.ServFreqHighLimit,
                               console_.WorkFreqLowLimit, console_.WorkFreqHighLimit});
    view_.EnableVideoControls(console_.FirmwareVersion >= 4);

    console_.ActiveSubscriber = kFirstSubscriber;
    if (!read.subscriberChosen)
        return;
    view_.ShowActiveSubscriber(console_.ActiveSubscriber);

    if (!read.skpRead)
        return;
    // Takes the value as read first, then the one in force: 8 becomes 50 when the default was
    // sent. SkpRead is emitted for the final value only.
    console_.SkpSetting = *read.skpRead;
    if (!read.skp)
        return;
    console_.SkpSetting = *read.skp;
    emit SkpRead(console_.SkpSetting);

    if (!read.uartSpeed)
        return;
    emit UartSpeedRead(*read.uartSpeed);

    // A partial sequence never starts the poll, so Abandon has no timer to stop.
    if (read.complete)
        view_.StartPollTimer();
}

void BaseConnection::EndConnecting(std::optional<QString> error) {
    connecting_ = false;
    if (error) {
        // The busy cursor goes before the report, so it does not stay over the error message.
        busy_.reset();
        console_.dialogs.ErrorReport(*error);
        return;
    }
    console_.base.After(kAfterScanMs, this, [this] { busy_.reset(); });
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
    // Runs whether the port closed, failed to close or was not connected at all, so the link ends
    // up marked as disconnected in each case.
    console_.base.Disconnected();
}

} // namespace app
