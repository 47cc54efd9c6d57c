#include "extended/SubscriberColumn.h"

#include "extended/Bitrate.h"

#include "link/Commands.h"
#include "link/Exchanges.h"
#include "link/Pauses.h"
#include "link/ReplyFields.h"
#include "link/TextHelpers.h"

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
    if (controls_.SBStatusSlave->isChecked()) {
        link_.ConnectByScan([this] { ReadSettings(); });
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
    link_.Reconnect(com, [this] { ReadSettings(); });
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

std::string SubscriberColumn::Read(std::string_view command, std::string_view marker) {
    orv::DelayProcessingEvents(kStepMs);
    return orv::SubscriberExchange(console_, command, marker).text;
}

void SubscriberColumn::ReadSettings() {
    console_.subscriber.SetIdentity({});
    // Each reply is parsed whatever the exchange gave; a field that must be a number and is
    // not stops the read at that step.
    if (const int index =
            SubscriberUartIndex(Read(orv::kGetUsSubscriber, orv::kSubscriberValueMarker));
        index >= 0)
        controls_.CBoxUART1_S->setCurrentIndex(index);
    Read(orv::kGetTemperThreshold, orv::kTemperThresholdMarker);
    firmware_ = orv::FirmwareText(Read(orv::kGetVers, orv::kVersionMarker));
    controls_.Label22->setText(kFirmwareCaption + orv::FromCp1251(firmware_));
    serial_ = orv::SubscriberSerialNumber(Read(orv::kGetSerNumb, orv::kNumberMarker));
    controls_.Label8->setText(QStringLiteral("Абонент №") + orv::FromCp1251(serial_));
    console_.subscriber.SetIdentity({serial_, firmware_});
    const double gainDb = orv::ModulatorGainDb(Read(orv::kGetGainVl, orv::kGainMarker));
    controls_.Edit3->setText(QString::fromStdString(orv::FormatReal(gainDb)));
    // Setting an index from code runs no change handler; an index past the list clears it.
    controls_.ComboBox1->setCurrentIndex(
        orv::GuardIntervalIndex(Read(orv::kGetGardInterv, orv::kGuardIntervalMarker)));
    controls_.ComboBox2->setCurrentIndex(
        orv::CodeRateIndex(Read(orv::kGetConvCodeRate, orv::kCodeRateMarker)));
    controls_.ComboBox3->setCurrentIndex(
        orv::ConstellationIndex(Read(orv::kGetConstellation, orv::kConstellationMarker)));
    // A changed bandwidth text recomputes the bitrate through the edit's change handler.
    controls_.Edit2->setText(
        orv::FromCp1251(orv::BandwidthText(Read(orv::kGetBandwidth, orv::kBandwidthMarker))));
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
    orv::DelayProcessingEvents(kStepMs);
    const int gainCode = orv::GainCode(orv::ParseDecimal(controls_.Edit3->text()));
    orv::SubscriberExchange(console_, orv::SetGainVl(gainCode));
    orv::DelayProcessingEvents(kStepMs);
    orv::SubscriberExchange(console_, orv::WrGardInterv(controls_.ComboBox1->currentIndex()));
    orv::DelayProcessingEvents(kStepMs);
    orv::SubscriberExchange(console_, orv::WrConvCodeRate(controls_.ComboBox2->currentIndex()));
    orv::DelayProcessingEvents(kStepMs);
    orv::SubscriberExchange(console_, orv::SetConstellation(controls_.ComboBox3->currentIndex()));
    orv::DelayProcessingEvents(kStepMs);
    const std::string bandwidth = orv::ToCp1251(controls_.Edit2->text());
    if (const int kHz = orv::TextToInt(bandwidth); kHz >= 2000 && kHz <= 8000)
        orv::SubscriberExchange(console_, orv::SetBandwidth(bandwidth));
    orv::DelayProcessingEvents(kStepMs);
    orv::SubscriberExchange(console_, orv::kVlApplySett);
    journal_.Write(QStringLiteral("\tpush aplly modulator"),
                   QStringLiteral("SET_GAIN_VL:") + QString::number(gainCode) +
                       QStringLiteral("\tGI:") + controls_.ComboBox1->currentText() +
                       QStringLiteral("\tCR:") + controls_.ComboBox2->currentText() +
                       QStringLiteral("\tCONSTELLATION:") + controls_.ComboBox3->currentText() +
                       QStringLiteral("\tBW:") + controls_.Edit2->text());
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
