/*
 * Connects the subscriber modem, reads its settings into the view and sends back the operator's
 * choices. DirectLink does the connecting, and calls ReadSettings once a device is found;
 * ReadSubscriber then fills a SubscriberSettings on the link's thread, and ShowSettings shows it
 * on the window's side as far as the read came. The read order and the show order must match,
 * because the first empty field ends the showing. The apply methods copy the choices into a job
 * for the same link and write the journal line when the job is done. The subscriber's identity in
 * the console is cleared before a read and set once the serial number is known.
 */
#include "extended/SubscriberColumn.h"

#include "extended/Bitrate.h"

#include "ui/RunThenShow.h"

#include "console/LoggedExchanges.h"
#include "link/Pauses.h"
#include "protocol/Commands.h"
#include "protocol/ReplyFields.h"
#include "protocol/TextHelpers.h"

namespace extended {

namespace {

// The pause before each exchange of the settings read and before each command of the modulator
// apply.
constexpr int kStepMs = 100;

// Works on the bare port handle it is given, since during a scan the port does not belong to the
// link yet.
orv::Reply ProbeSubscriber(orv::PortHandle& port) {
    return orv::LineExchange(port, orv::kGetTypeProbe, orv::kDefaultReply);
}

// A namespace constant because DirectLink keeps a reference to it and the scan job a pointer into
// it. Both the connection scan and the scan button stop at COM127.
constexpr LinkProfile kSubscriberProfile{
    .link = orv::Device::Subscriber,
    .device =
        {
            .baud = orv::SubscriberBaud,
            .probe = ProbeSubscriber,
            .serialNumber = orv::SubscriberSerialNumber,
            .identity = orv::kSubscriberIdentity,
            .resync = &orv::kModemResync,
            .lastPort = kConnectionScanLastPort,
            .connecting = "Підключення абонента ...",
            .afterConnectingMs = 100,
            .beforeNextPortMs = 100,
            .openFailed = "Немає підключення. COM Port № - ",
            .noReply = "Немає відповіді. Переходимо до наступного пристрою.",
            .wrongType = "Пристрій не відповідає.",
            .wrongTypeNext = "Помилка читання даних. Переходимо до наступного пристрою.",
            .found = "Абонент підключений.",
        },
    .rememberedAs = "subscriber",
    .scanButtonLastPort = kConnectionScanLastPort,
    .afterFoundMs = 0,
    .finalMs = 100,
    .notFound = "Абонент не підключений.",
    .dropped = "Абонент відключений.",
    .dropFailed = "Абонент. Помилка при відключенні.",
};

// Used alone after a drop and as the prefix of a version that was read, so both captions start
// alike.
const QString kFirmwareCaption = QStringLiteral("Версія ПЗ - ");

// A pause, then one logged exchange with the subscriber on its link's thread; the reply text
// whatever the exchange gave (with marker, only a reply that holds it).
std::string Read(orv::Console& console, std::string_view command, std::string_view marker) {
    orv::SleepMs(kStepMs);
    return orv::SubscriberExchange(console, command, marker).text;
}

} // namespace

// What the settings read found, as it read it; what it did not reach stays empty.
struct SubscriberSettings {
    // Empty means the read did not get here, while -1 means that a reply came with an unlisted
    // speed; ShowSettings goes on after -1 but stops at empty.
    std::optional<int> uartIndex; // -1 for a speed not in the list
    std::optional<std::string> firmware;
    std::optional<std::string> serial;
    std::optional<double> gainDb;
    std::optional<int> guardInterval;
    std::optional<int> codeRate;
    std::optional<int> constellation;
    std::optional<std::string> bandwidth;
};

namespace {

// The settings read's exchanges, on the subscriber link's thread. Each reply is parsed whatever
// the exchange gave; a field that must be a number and is not stops the read at that step.
void ReadSubscriber(orv::Console& console, SubscriberSettings& read) {
    // Each value is stored as soon as it is parsed, so an error further on leaves the earlier ones
    // in place for ShowSettings. The nine exchanges spend at least 900 ms in pauses alone, which
    // is why they run away from the window's thread.
    read.uartIndex =
        SubscriberUartIndex(Read(console, orv::kGetUsSubscriber, orv::kSubscriberValueMarker));
    // The reply is not kept: no field of SubscriberSettings holds it and the column does not show
    // it.
    Read(console, orv::kGetTemperThreshold, orv::kTemperThresholdMarker);
    read.firmware = orv::FirmwareText(Read(console, orv::kGetVers, orv::kVersionMarker));
    read.serial = orv::SubscriberSerialNumber(Read(console, orv::kGetSerNumb, orv::kNumberMarker));
    read.gainDb = orv::ModulatorGainDb(Read(console, orv::kGetGainVl, orv::kGainMarker));
    read.guardInterval =
        orv::GuardIntervalIndex(Read(console, orv::kGetGardInterv, orv::kGuardIntervalMarker));
    read.codeRate = orv::CodeRateIndex(Read(console, orv::kGetConvCodeRate, orv::kCodeRateMarker));
    read.constellation =
        orv::ConstellationIndex(Read(console, orv::kGetConstellation, orv::kConstellationMarker));
    read.bandwidth = orv::BandwidthText(Read(console, orv::kGetBandwidth, orv::kBandwidthMarker));
}

} // namespace

// For example, "SLV:57600" followed by a carriage return gives 3, the place of 57600 in the
// window's speed list. The index is meant for that list, so the two orders must agree.
int SubscriberUartIndex(std::string_view reply) {
    return orv::UartSpeedIndex(orv::FieldBetween(reply, orv::kSubscriberValueMarker, "\r"));
}

// The same view serves twice: this class fills the captions and settings, and link_ drives the
// port list, button and indicator through its DirectLinkView base.
SubscriberColumn::SubscriberColumn(orv::Console& console, const ActionJournal& journal,
                                   SubscriberColumnView& view, QTimer& statusPoll)
    : console_(console), journal_(journal), view_(view),
      link_(console, kSubscriberProfile, view, statusPoll) {}

// The button has already changed its own state when this runs, so down is the new state. A click
// during a connection is therefore undone by pressing the button again from code.
void SubscriberColumn::StatusButtonClick(bool down) {
    if (link_.Connecting()) {
        // The connection under way goes on: the button stays pressed.
        view_.ShowButtonDown(true);
        return;
    }
    if (down) {
        // If a port was already opened with the connect button, this press only lists the ports
        // again and reads no settings.
        link_.ConnectByScan([this](auto done) { ReadSettings(std::move(done)); });
        return;
    }
    Drop();
}

// Only the firmware caption goes back to its bare form. The number caption and the texts behind
// FirmwareText and SerialText keep the last values read.
bool SubscriberColumn::Drop() {
    if (!link_.Connected())
        return false;
    view_.ShowFirmwareCaption(kFirmwareCaption);
    return link_.Drop();
}

// Changes the button and its indicator alone; the port and the link's state are not touched here.
void SubscriberColumn::ShowLost() {
    view_.ShowIndicator(false);
    view_.ShowButtonDown(false);
}

// Takes the same path as a press of the button, settings read included, but probes only the given
// port.
void SubscriberColumn::Reconnect(int com) {
    link_.Reconnect(com, [this](auto done) { ReadSettings(std::move(done)); });
}

void SubscriberColumn::ScanClick() {
    link_.ScanButton();
}

void SubscriberColumn::ConnectClick(const QString& entry) {
    // A port picked by hand is opened without asking who is there, so the identity of the earlier
    // subscriber must not stay attached to it.
    console_.subscriber.SetIdentity({});
    link_.ConnectButton(entry);
}

void SubscriberColumn::DisconnectClick(const QString& entry) {
    link_.DisconnectButton(entry);
}

// With the identity cleared first, a read that stops before the serial number leaves it empty
// instead of showing the previous device. ReadThenShow shows the partial result before it passes
// the error to done.
void SubscriberColumn::ReadSettings(SettingsDone done) {
    console_.subscriber.SetIdentity({});
    link_.ReadThenShow<SubscriberSettings>(
        ReadSubscriber, [this](const SubscriberSettings& read) { ShowSettings(read); },
        std::move(done));
}

// Follows the order of ReadSubscriber. If the gain reply is not a number, for instance, the speed,
// firmware and serial number are shown, while the gain, the three lists and the bandwidth keep
// what they had. Bandwidth comes last so that the bitrate recomputed by its change handler uses
// the lists just set.
void SubscriberColumn::ShowSettings(const SubscriberSettings& read) {
    if (!read.uartIndex)
        return;
    // An unlisted speed leaves the list on its present item.
    if (*read.uartIndex >= 0)
        view_.ShowUartIndex(*read.uartIndex);
    if (!read.firmware)
        return;
    // Kept as the modem's own CP1251 bytes; only the caption gets converted text.
    firmware_ = *read.firmware;
    view_.ShowFirmwareCaption(kFirmwareCaption + orv::FromCp1251(firmware_));
    if (!read.serial)
        return;
    serial_ = *read.serial;
    view_.ShowNumberCaption(QStringLiteral("Абонент №") + orv::FromCp1251(serial_));
    // The firmware is known to be present here, since the method returns earlier without it.
    console_.subscriber.SetIdentity({serial_, firmware_});
    if (!read.gainDb)
        return;
    view_.ShowGain(QString::fromStdString(orv::FormatReal(*read.gainDb)));
    // Setting an index from code runs no change handler; an index past the list clears it.
    if (!read.guardInterval)
        return;
    view_.ShowGuardInterval(*read.guardInterval);
    if (!read.codeRate)
        return;
    view_.ShowCodeRate(*read.codeRate);
    if (!read.constellation)
        return;
    view_.ShowConstellation(*read.constellation);
    // A changed bandwidth text recomputes the bitrate through the edit's change handler.
    if (read.bandwidth)
        view_.ShowBandwidth(orv::FromCp1251(*read.bandwidth));
}

// Pure calculation from the shown fields: nothing is sent to the modem, and the gain plays no
// part.
void SubscriberColumn::UpdateBitrate(const ModulatorChoice& choice) {
    const double bandwidthKHz = orv::ParseDecimal(choice.bandwidthKHz);
    view_.ShowBitrate(QString::fromStdString(
        BitrateText(bandwidthKHz, choice.guardInterval, choice.codeRate, choice.constellation)));
}

// Sends gain, guard interval, code rate, constellation and bandwidth in turn, each after a pause,
// then the apply command. The choice is copied into the job, so edits made in the window meanwhile
// do not change what is sent.
void SubscriberColumn::ApplyModulator(const ModulatorChoice& choice) {
    if (!console_.subscriber.Connected()) {
        console_.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    console_.log.ClearLog();
    // The commands go out on the subscriber link's thread, and the journal line follows once
    // they have.
    const QString journalSettings = QStringLiteral("\tGI:") + choice.guardIntervalText +
                                    QStringLiteral("\tCR:") + choice.codeRateText +
                                    QStringLiteral("\tCONSTELLATION:") + choice.constellationText +
                                    QStringLiteral("\tBW:") + choice.bandwidthKHz;
    orv::Console* console = &console_;
    ui::RunThenShow(
        console_.subscriber, link_.JobContext(), console_.dialogs,
        [console, choice] {
            orv::SleepMs(kStepMs);
            // The typed decibels become the modem's gain code here; the job returns that code so
            // the journal line records the number sent.
            const int gainCode = orv::GainCode(orv::ParseDecimal(choice.gainDb));
            orv::SubscriberExchange(*console, orv::SetGainVl(gainCode));
            orv::SleepMs(kStepMs);
            orv::SubscriberExchange(*console, orv::WrGardInterv(choice.guardInterval));
            orv::SleepMs(kStepMs);
            orv::SubscriberExchange(*console, orv::WrConvCodeRate(choice.codeRate));
            orv::SleepMs(kStepMs);
            orv::SubscriberExchange(*console, orv::SetConstellation(choice.constellation));
            orv::SleepMs(kStepMs);
            const std::string bandwidth = orv::ToCp1251(choice.bandwidthKHz);
            // Both limits are included: 2000 and 8000 are sent, 1999 and 8001 are not. Outside the
            // range only this command is left out, and the pause and the apply command still
            // follow. What is sent is the typed text, not the parsed number.
            if (const int kHz = orv::TextToInt(bandwidth); kHz >= 2000 && kHz <= 8000)
                orv::SubscriberExchange(*console, orv::SetBandwidth(bandwidth));
            orv::SleepMs(kStepMs);
            orv::SubscriberExchange(*console, orv::kVlApplySett);
            return gainCode;
        },
        [this, journalSettings](int gainCode) {
            // Runs after the job has handed its result back, so the journal is not written from
            // the link's thread.
            journal_.Write(QStringLiteral("\tpush aplly modulator"),
                           QStringLiteral("SET_GAIN_VL:") + QString::number(gainCode) +
                               journalSettings);
        });
}

// The modem is sent the list index and the journal gets the item's text: for 57600 that is index 3
// and "UART1:57600".
void SubscriberColumn::ApplyUart(const UartChoice& uart) {
    if (!console_.subscriber.Connected()) {
        console_.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    console_.log.ClearLog();
    const std::string command = orv::SetUs(uart.index);
    const QString journalSettings = QStringLiteral("UART1:") + uart.text;
    orv::Console* console = &console_;
    ui::RunThenShow(
        console_.subscriber, link_.JobContext(), console_.dialogs,
        [console, command] {
            orv::SubscriberExchange(*console, command);
            // RunThenShow passes the job's result on to the second function; there is nothing to
            // report here, so the value is ignored.
            return true;
        },
        [this, journalSettings](bool) {
            journal_.Write(QStringLiteral("\tpush aplly abn"), journalSettings);
        });
}

} // namespace extended
