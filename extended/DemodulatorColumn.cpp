#include "extended/DemodulatorColumn.h"

#include "ui/RunThenShow.h"

#include "console/LoggedExchanges.h"
#include "link/Handoff.h"
#include "link/Pauses.h"
#include "link/PortNames.h"
#include "protocol/Commands.h"
#include "protocol/PasswordMask.h"
#include "protocol/ReplyFields.h"
#include "protocol/TextHelpers.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace extended {

namespace {

constexpr int kPasswordLength = 6;
constexpr int kStatusPauseMs = 500;

orv::Reply ProbeDemodulator(orv::PortHandle& port) {
    return orv::ProbeExchange(port, orv::kAtdr, orv::kIdentifyReply);
}

// Gathers what is particular to this device, its probe, identity, pauses and messages, so the link
// code itself needs no demodulator cases.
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
    // An empty optional means the field was not read, which a plain 0 or an empty text could not
    // tell apart from a real answer.
    std::optional<double> frequencyHz;
    std::optional<double> bandwidthHz;
    std::optional<std::string> aes;
    std::optional<std::string> cvbs;
    std::optional<std::string> ip;
    // May be set with the fields above filled in: when the status reply came but the address
    // request failed, they are still shown.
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
    // Each field is stored before the next is parsed, so a stop at a later field keeps the earlier
    // ones.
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
    // Keeps pointers, not copies, so the texts must outlive this object; what they hold is looked
    // at only at the end, and they may be filled later.
    explicit WipeOnExit(std::initializer_list<std::string*> texts) : texts_(texts) {}
    ~WipeOnExit() {
        for (std::string* text : texts_)
            orv::Wipe(*text);
    }
    // A copy would wipe the same texts at its own end, perhaps while they are still in use.
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    std::vector<std::string*> texts_;
};

// The typed password while it is sent: masked wherever it turns up from now until some time
// after the last job that carries it has gone (HeldPassword), and wiped then.
class SentPassword {
public:
    explicit SentPassword(std::string_view password) : text_(password), held_(text_) {}
    ~SentPassword() { orv::Wipe(text_); }
    SentPassword(const SentPassword&) = delete;
    SentPassword& operator=(const SentPassword&) = delete;

    const std::string& Text() const { return text_; }

private:
    std::string text_;
    const orv::HeldPassword held_; // goes before the text is wiped
};

// One logged exchange of a command that carries the password, on the thread of the link whose
// exchange it is; whether it was answered. The command and the reply are wiped afterwards.
template <typename Exchange>
bool SendSecret(orv::Console& console, Exchange exchange, std::string command,
                const std::string& password) {
    orv::Reply reply;
    const WipeOnExit wipe{&command, &reply.text};
    reply = exchange(console, command, password);
    return reply.Ok();
}

} // namespace

bool IsCompletePassword(std::string_view password) {
    // The length is checked as well as the digits: "12345" fails by its length, and "123 56" by
    // its space.
    return password.size() == kPasswordLength &&
           std::all_of(password.begin(), password.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

DemodulatorColumn::DemodulatorColumn(orv::Console& console, const ActionJournal& journal,
                                     DemodulatorColumnView& view, QTimer& statusPoll)
    : console_(console), journal_(journal), view_(view),
      link_(console, kDemodulatorProfile, view, statusPoll) {}

void DemodulatorColumn::StatusButtonClick(bool down) {
    if (link_.Connecting()) {
        // The connection under way goes on: the button stays pressed.
        view_.ShowButtonDown(true);
        return;
    }
    if (down) {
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

void DemodulatorColumn::ConnectClick(const QString& entry) {
    link_.ConnectButton(entry);
}

void DemodulatorColumn::DisconnectClick(const QString& entry) {
    link_.DisconnectButton(entry);
}

void DemodulatorColumn::ReadSettings(SettingsDone done) {
    // The read function gets no access to the controls, because Qt widgets may be touched only on
    // the GUI thread; the struct carries the results across to ShowSettings.
    link_.ReadThenShow<DemodulatorSettings>(
        ReadDemodulator, [this](const DemodulatorSettings& read) { ShowSettings(read); },
        std::move(done));
}

void DemodulatorColumn::ShowSettings(const DemodulatorSettings& read) {
    // A demodulator that vanished or went silent is not kept connected.
    if (read.frequencyHz) {
        status_.frequencyHz = *read.frequencyHz;
        view_.ShowFrequency(Real(status_.frequencyHz * 0.000001));
    }
    if (read.bandwidthHz) {
        status_.bandwidthHz = *read.bandwidthHz;
        view_.ShowBandwidth(Real(status_.bandwidthHz * 0.001));
    }
    if (read.aes)
        status_.aes = *read.aes;
    if (read.cvbs) {
        status_.cvbs = *read.cvbs;
        if (const int standard = orv::VideoStandardIndex(status_.cvbs); standard >= 0)
            view_.ShowVideoStandard(standard);
    }
    if (read.lost) {
        DropLostWhileReading();
        return;
    }
    if (read.ip)
        view_.ShowAddress(orv::FromCp1251(*read.ip));
}

void DemodulatorColumn::DropLost() {
    link_.DropLost();
}

void DemodulatorColumn::DropLostWhileReading() {
    DropLost();
    view_.ShowIndicator(false);
    view_.ShowButtonDown(false);
}

void DemodulatorColumn::ApplyReceiveSettings(const ReceiveSettingsRequest& request) {
    if (!console_.demodulator.Connected()) {
        console_.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    console_.log.ClearLog();
    const double frequencyKHz = orv::ParseDecimal(request.frequencyMhz) * 1000;
    const std::string command =
        orv::Atsr(frequencyKHz, orv::ToCp1251(request.bandwidthKHz), request.videoStandard);
    const QString journalSettings = QStringLiteral("FREQ:") + request.frequencyMhz +
                                    QStringLiteral("\tBW:") + request.bandwidthKHz +
                                    QStringLiteral("\tVideoOut:") + request.videoStandardText;
    orv::Console* console = &console_;
    ui::RunThenShow(
        console_.demodulator, link_.JobContext(), console_.dialogs,
        [console, command] { return orv::DemodulatorExchange(*console, command).Ok(); },
        [this, journalSettings](bool answered) {
            if (!answered) {
                DropLost();
                return;
            }
            journal_.Write(QStringLiteral("\tpush aplly Demodulator"), journalSettings);
        });
}

void DemodulatorColumn::SetPassword(const QString& typed) {
    if (!console_.base.Connected() || !console_.demodulator.Connected() ||
        !console_.base.RadioLinkOn()) {
        console_.dialogs.Message(
            QStringLiteral("Не підключено базу та абонента, або не ввімкнено зв'язок"));
        return;
    }
    std::string password = orv::ToCp1251(typed);
    const WipeOnExit wipe{&password};
    if (!IsCompletePassword(password)) {
        console_.dialogs.Message(
            QStringLiteral("Пароль не встановлено: введіть усі шість цифр пароля."));
        return;
    }
    // The edit gives the password up now; from here it lives only in what the two jobs hold,
    // wiped once both have gone, and in the mask until a late echo can no longer come.
    const auto sent = std::make_shared<const SentPassword>(password);
    view_.ClearPassword();
    console_.log.ClearLog();

    // The base's command first, then the demodulator's: the demodulator's job is given now, so
    // that nothing asked of the demodulator meanwhile comes between them, and waits for the
    // base's to end.
    const orv::Handoff handoff;
    orv::Console* console = &console_;
    ui::RunThenShow(
        console_.base, link_.JobContext(), console_.dialogs,
        [console, sent, handoff, baton = handoff.TakeBaton()] {
            SendSecret(*console, orv::LoggedSecretExchange, orv::VideoPassword(sent->Text()),
                       sent->Text());
            handoff.Pass();
            return true;
        },
        [](bool) {});
    ui::RunThenShow(
        console_.demodulator, link_.JobContext(), console_.dialogs,
        [console, sent, handoff]() -> std::optional<bool> {
            if (!handoff.Await())
                return std::nullopt; // the base's job stopped: nothing more goes out
            return SendSecret(*console, orv::DemodulatorSecretExchange, orv::Atsp(sent->Text()),
                              sent->Text());
        },
        [this](std::optional<bool> answered) {
            if (!answered)
                return;
            if (!*answered)
                DropLost();
            journal_.Write(QStringLiteral("\tpush Password"));
        });
}

} // namespace extended
