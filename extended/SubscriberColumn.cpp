#include "extended/SubscriberColumn.h"

#include "extended/Bitrate.h"

#include "ui/Guarded.h"

#include "console/LoggedExchanges.h"
#include "link/Pauses.h"
#include "protocol/Commands.h"
#include "protocol/ReplyFields.h"
#include "protocol/TextHelpers.h"

namespace extended {

namespace {

constexpr int kStepMs = 100;

orv::Reply ProbeSubscriber(orv::PortHandle& port) {
    return orv::LineExchange(port, orv::kGetTypeProbe, orv::kDefaultReply);
}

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
    read.uartIndex =
        SubscriberUartIndex(Read(console, orv::kGetUsSubscriber, orv::kSubscriberValueMarker));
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

int SubscriberUartIndex(std::string_view reply) {
    return orv::UartSpeedIndex(orv::FieldBetween(reply, orv::kSubscriberValueMarker, "\r"));
}

SubscriberColumn::SubscriberColumn(orv::Console& console, const ActionJournal& journal,
                                   const SubscriberControls& controls, QTimer& statusPoll)
    : console_(console), journal_(journal), controls_(controls),
      link_(console, kSubscriberProfile, *controls.CBComUnit2, *controls.SBStatusSlave,
            statusPoll) {}

void SubscriberColumn::StatusButtonClick() {
    if (link_.Connecting()) {
        // The connection under way goes on: the button stays pressed.
        controls_.SBStatusSlave->setChecked(true);
        return;
    }
    if (controls_.SBStatusSlave->isChecked()) {
        link_.ConnectByScan([this](auto done) { ReadSettings(std::move(done)); });
        return;
    }
    Drop();
}

bool SubscriberColumn::Drop() {
    if (!link_.Connected())
        return false;
    controls_.Label22->setText(kFirmwareCaption);
    return link_.Drop();
}

void SubscriberColumn::ShowLost() {
    controls_.SBStatusSlave->SetPicture(ui::LedPicture::LedRed);
    controls_.SBStatusSlave->setChecked(false);
}

void SubscriberColumn::Reconnect(int com) {
    link_.Reconnect(com, [this](auto done) { ReadSettings(std::move(done)); });
}

void SubscriberColumn::ScanClick() {
    link_.ScanButton();
}

void SubscriberColumn::ConnectClick() {
    console_.subscriber.SetIdentity({});
    link_.ConnectButton();
}

void SubscriberColumn::DisconnectClick() {
    link_.DisconnectButton();
}

void SubscriberColumn::ReadSettings(SettingsDone done) {
    console_.subscriber.SetIdentity({});
    link_.ReadThenShow<SubscriberSettings>(
        ReadSubscriber, [this](const SubscriberSettings& read) { ShowSettings(read); },
        std::move(done));
}

void SubscriberColumn::ShowSettings(const SubscriberSettings& read) {
    if (!read.uartIndex)
        return;
    if (*read.uartIndex >= 0)
        controls_.CBoxUART1_S->setCurrentIndex(*read.uartIndex);
    if (!read.firmware)
        return;
    firmware_ = *read.firmware;
    controls_.Label22->setText(kFirmwareCaption + orv::FromCp1251(firmware_));
    if (!read.serial)
        return;
    serial_ = *read.serial;
    controls_.Label8->setText(QStringLiteral("Абонент №") + orv::FromCp1251(serial_));
    console_.subscriber.SetIdentity({serial_, firmware_});
    if (!read.gainDb)
        return;
    controls_.Edit3->setText(QString::fromStdString(orv::FormatReal(*read.gainDb)));
    // Setting an index from code runs no change handler; an index past the list clears it.
    if (!read.guardInterval)
        return;
    controls_.ComboBox1->setCurrentIndex(*read.guardInterval);
    if (!read.codeRate)
        return;
    controls_.ComboBox2->setCurrentIndex(*read.codeRate);
    if (!read.constellation)
        return;
    controls_.ComboBox3->setCurrentIndex(*read.constellation);
    // A changed bandwidth text recomputes the bitrate through the edit's change handler.
    if (read.bandwidth)
        controls_.Edit2->setText(orv::FromCp1251(*read.bandwidth));
}

void SubscriberColumn::UpdateBitrate() {
    const double bandwidthKHz = orv::ParseDecimal(controls_.Edit2->text());
    controls_.Edit4->setText(QString::fromStdString(
        BitrateText(bandwidthKHz, controls_.ComboBox1->currentIndex(),
                    controls_.ComboBox2->currentIndex(), controls_.ComboBox3->currentIndex())));
}

void SubscriberColumn::ApplyModulator() {
    if (!console_.subscriber.Connected()) {
        console_.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    console_.log.ClearLog();
    // The settings as the controls show them now; the commands go out on the subscriber link's
    // thread, and the journal line follows once they have.
    const QString gainText = controls_.Edit3->text();
    const int guardInterval = controls_.ComboBox1->currentIndex();
    const int codeRate = controls_.ComboBox2->currentIndex();
    const int constellation = controls_.ComboBox3->currentIndex();
    const QString bandwidthText = controls_.Edit2->text();
    const QString journalSettings =
        QStringLiteral("\tGI:") + controls_.ComboBox1->currentText() + QStringLiteral("\tCR:") +
        controls_.ComboBox2->currentText() + QStringLiteral("\tCONSTELLATION:") +
        controls_.ComboBox3->currentText() + QStringLiteral("\tBW:") + bandwidthText;
    orv::Console* console = &console_;
    console_.subscriber.RunOnPort(
        controls_.Edit3,
        [=] {
            orv::SleepMs(kStepMs);
            const int gainCode = orv::GainCode(orv::ParseDecimal(gainText));
            orv::SubscriberExchange(*console, orv::SetGainVl(gainCode));
            orv::SleepMs(kStepMs);
            orv::SubscriberExchange(*console, orv::WrGardInterv(guardInterval));
            orv::SleepMs(kStepMs);
            orv::SubscriberExchange(*console, orv::WrConvCodeRate(codeRate));
            orv::SleepMs(kStepMs);
            orv::SubscriberExchange(*console, orv::SetConstellation(constellation));
            orv::SleepMs(kStepMs);
            const std::string bandwidth = orv::ToCp1251(bandwidthText);
            if (const int kHz = orv::TextToInt(bandwidth); kHz >= 2000 && kHz <= 8000)
                orv::SubscriberExchange(*console, orv::SetBandwidth(bandwidth));
            orv::SleepMs(kStepMs);
            orv::SubscriberExchange(*console, orv::kVlApplySett);
            return gainCode;
        },
        [this, journalSettings](orv::JobOutcome<int>& outcome) {
            ui::Guarded(console_.dialogs, [&] {
                const int gainCode = outcome.Get();
                journal_.Write(QStringLiteral("\tpush aplly modulator"),
                               QStringLiteral("SET_GAIN_VL:") + QString::number(gainCode) +
                                   journalSettings);
            });
        });
}

void SubscriberColumn::ApplyUart() {
    if (!console_.subscriber.Connected()) {
        console_.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    console_.log.ClearLog();
    orv::SubscriberExchange(console_, orv::SetUs(controls_.CBoxUART1_S->currentIndex()));
    journal_.Write(QStringLiteral("\tpush aplly abn"),
                   QStringLiteral("UART1:") + controls_.CBoxUART1_S->currentText());
}

} // namespace extended
