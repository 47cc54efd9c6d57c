#include "extended/DemodulatorColumn.h"

#include "console/LoggedExchanges.h"
#include "link/Pauses.h"
#include "link/PortNames.h"
#include "protocol/Commands.h"
#include "protocol/PasswordMask.h"
#include "protocol/ReplyFields.h"
#include "protocol/TextHelpers.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

namespace extended {

namespace {

constexpr int kPasswordLength = 6;
constexpr int kStatusPauseMs = 500;

orv::Reply ProbeDemodulator(orv::PortHandle& port) {
    return orv::ProbeExchange(port, orv::kAtdr, orv::kIdentifyReply);
}

constexpr LinkProfile kDemodulatorProfile{
    .link = orv::Device::Demodulator,
    .device =
        {
            .baud = orv::DemodulatorBaud,
            .probe = ProbeDemodulator,
            .identity = orv::kDemodulatorIdentity,
            .resync = &orv::kDemodulatorResync,
            .lastPort = kConnectionScanLastPort,
            .connecting = "Підключення демодулятора COFDM ...",
            .afterConnectingMs = 500,
            .beforeNextPortMs = 200,
            .openFailed = "Нема підключення. COM Port № - ",
            .noReply = "Нема відповіді. Переходимо до наступного пристрою.",
            .wrongType = "Тип пристрою не відповідає.",
            .wrongTypeNext = "Помилка данных. Переходимо до наступного пристрою.",
            .found = "Демодулятор COFDM підключено.",
        },
    .rememberedAs = "demodulator",
    .scanButtonLastPort = orv::kLastScannedPort,
    .afterFoundMs = 500,
    .finalMs = 500,
    .notFound = "Демодулятор COFDM не підключено.",
    .dropped = "Демодулятор COFDM відключено.",
    .dropFailed = "Демодулятор COFDM. Помилка при відключенні.",
};

QString Real(double value) {
    return QString::fromStdString(orv::FormatReal(value));
}

} // namespace

// What the settings read found, as it read it; what it did not reach stays empty.
struct DemodulatorSettings {
    std::optional<double> frequencyHz;
    std::optional<double> bandwidthHz;
    std::optional<std::string> aes;
    std::optional<std::string> cvbs;
    std::optional<std::string> ip;
    bool lost = false; // the demodulator vanished or fell silent
};

namespace {

// The settings read's exchanges, on the demodulator link's thread, with the log lines of the
// status reply's fields. A reply that came is parsed whatever it holds: a number that does not
// convert or a reply that ends before its second or third comma stops the read at that field.
void ReadDemodulator(orv::Console& console, DemodulatorSettings& read) {
    orv::ExchangeLog& log = console.log;
    const orv::Reply status = orv::DemodulatorExchange(console, orv::kAtgr, orv::kAtgrMarker);
    if (!status.Ok()) {
        read.lost = true;
        return;
    }
    const std::string& reply = status.text;
    read.frequencyHz = orv::DemodFrequencyHz(reply);
    log.AppendLogLine(Real(*read.frequencyHz));
    read.bandwidthHz = orv::DemodBandwidthHz(reply);
    log.AppendLogLine(Real(*read.bandwidthHz));
    log.AppendLogLine(orv::DemodThirdField(reply));
    read.aes = orv::DemodAesText(reply);
    log.AppendLogLine(*read.aes);
    read.cvbs = orv::DemodCvbsText(reply);
    log.AppendLogLine(*read.cvbs);
    log.AppendLogLine(QString());
    orv::SleepMs(kStatusPauseMs);
    const orv::Reply address = orv::DemodulatorExchange(console, orv::kAtgip, orv::kAtgipMarker);
    if (!address.Ok()) {
        read.lost = true;
        return;
    }
    read.ip = orv::DemodIpText(address.text);
}

// Overwrites the texts that held the secret when the handler ends, however it ends. Declared
// after the texts it wipes, so it runs before they go.
class WipeOnExit {
public:
    explicit WipeOnExit(std::initializer_list<std::string*> texts) : texts_(texts) {}
    ~WipeOnExit() {
        for (std::string* text : texts_)
            orv::Wipe(*text);
    }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    std::vector<std::string*> texts_;
};

} // namespace

bool IsCompletePassword(std::string_view password) {
    return password.size() == kPasswordLength &&
           std::all_of(password.begin(), password.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

DemodulatorColumn::DemodulatorColumn(orv::Console& console, const ActionJournal& journal,
                                     const DemodulatorControls& controls, QTimer& statusPoll)
    : console_(console), journal_(journal), controls_(controls),
      link_(console, kDemodulatorProfile, *controls.CBComUnit3, *controls.SBStatusUnit3,
            statusPoll) {}

void DemodulatorColumn::StatusButtonClick() {
    if (link_.Connecting()) {
        // The connection under way goes on: the button stays pressed.
        controls_.SBStatusUnit3->setChecked(true);
        return;
    }
    if (controls_.SBStatusUnit3->isChecked()) {
        link_.ConnectByScan([this](auto done) { ReadSettings(std::move(done)); });
        return;
    }
    link_.Drop();
}

bool DemodulatorColumn::Drop() {
    return link_.Drop();
}

void DemodulatorColumn::Reconnect(int com) {
    link_.Reconnect(com, [this](auto done) { ReadSettings(std::move(done)); });
}

void DemodulatorColumn::ScanClick() {
    link_.ScanButton();
}

void DemodulatorColumn::ConnectClick() {
    link_.ConnectButton();
}

void DemodulatorColumn::DisconnectClick() {
    link_.DisconnectButton();
}

void DemodulatorColumn::ReadSettings(SettingsDone done) {
    link_.ReadThenShow<DemodulatorSettings>(
        ReadDemodulator, [this](const DemodulatorSettings& read) { ShowSettings(read); },
        std::move(done));
}

void DemodulatorColumn::ShowSettings(const DemodulatorSettings& read) {
    // A demodulator that vanished or went silent is not kept connected.
    if (read.frequencyHz) {
        status_.frequencyHz = *read.frequencyHz;
        controls_.Edit6->setText(Real(status_.frequencyHz * 0.000001));
    }
    if (read.bandwidthHz) {
        status_.bandwidthHz = *read.bandwidthHz;
        controls_.Edit5->setText(Real(status_.bandwidthHz * 0.001));
    }
    if (read.aes)
        status_.aes = *read.aes;
    if (read.cvbs) {
        status_.cvbs = *read.cvbs;
        if (const int standard = orv::VideoStandardIndex(status_.cvbs); standard >= 0)
            controls_.ComboBox4->setCurrentIndex(standard);
    }
    if (read.lost) {
        DropLostWhileReading();
        return;
    }
    if (read.ip)
        controls_.Edit1->setText(orv::FromCp1251(*read.ip));
}

void DemodulatorColumn::DropLost() {
    link_.DropLost();
}

void DemodulatorColumn::DropLostWhileReading() {
    DropLost();
    controls_.SBStatusUnit3->SetPicture(ui::LedPicture::LedRed);
    controls_.SBStatusUnit3->setChecked(false);
}

void DemodulatorColumn::ApplyReceiveSettings() {
    if (!console_.demodulator.Connected()) {
        console_.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    console_.log.ClearLog();
    const double frequencyKHz = orv::ParseDecimal(controls_.Edit6->text()) * 1000;
    const std::string command = orv::Atsr(frequencyKHz, orv::ToCp1251(controls_.Edit5->text()),
                                          controls_.ComboBox4->currentIndex());
    if (!orv::DemodulatorExchange(console_, command).Ok()) {
        DropLost();
        return;
    }
    journal_.Write(QStringLiteral("\tpush aplly Demodulator"),
                   QStringLiteral("FREQ:") + controls_.Edit6->text() + QStringLiteral("\tBW:") +
                       controls_.Edit5->text() + QStringLiteral("\tVideoOut:") +
                       controls_.ComboBox4->currentText());
}

void DemodulatorColumn::SetPassword() {
    if (!console_.base.Connected() || !console_.demodulator.Connected() ||
        !console_.base.RadioLinkOn()) {
        console_.dialogs.Message(
            QStringLiteral("Не підключено базу та абонента, або не ввімкнено зв'язок"));
        return;
    }
    std::string password = orv::ToCp1251(controls_.MaskEdit1->text());
    std::string baseCommand;
    std::string demodulatorCommand;
    orv::Reply baseReply;
    orv::Reply demodulatorReply;
    const WipeOnExit wipe{&password, &baseCommand, &demodulatorCommand, &baseReply.text,
                          &demodulatorReply.text};
    if (!IsCompletePassword(password)) {
        console_.dialogs.Message(
            QStringLiteral("Пароль не встановлено: введіть усі шість цифр пароля."));
        return;
    }
    // The edit gives the password up now; from here it lives only in the texts wiped at the
    // end of this handler, and in the mask until a late echo can no longer come.
    const orv::HeldPassword held(password);
    controls_.MaskEdit1->setText(QString());
    console_.log.ClearLog();

    baseCommand = orv::VideoPassword(password);
    baseReply = orv::LoggedSecretExchange(console_, baseCommand, password);
    demodulatorCommand = orv::Atsp(password);
    demodulatorReply = orv::DemodulatorSecretExchange(console_, demodulatorCommand, password);
    if (!demodulatorReply.Ok())
        DropLost();
    journal_.Write(QStringLiteral("\tpush Password"));
}

} // namespace extended
