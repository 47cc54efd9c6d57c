#include "channels/SubscriberBinding.h"

#include "ui/Guarded.h"
#include "ui/RunThenShow.h"

#include "console/LoggedExchanges.h"
#include "link/Deadline.h"
#include "protocol/Commands.h"
#include "protocol/ReplyFields.h"
#include "protocol/TextHelpers.h"

namespace channels {

namespace {

double MsSince(long long startNs) {
    // Nanoseconds to milliseconds with the fraction kept: a difference of 2500000 gives 2.5.
    return static_cast<double>(orv::MonotonicNs() - startNs) / 1e6;
}

const QStringList& Instructions() {
    static const QStringList lines = {
        QStringLiteral("Вимкніть та ввімкніть живлення у абонента."),
        QStringLiteral("Якщо завантаження каналів пройшло успішно,"),
        QStringLiteral("то індикатор стане зеленим."),
        QStringLiteral("Якщо на протязі декількох секунд після ввімкнення "),
        QStringLiteral("абонента нічого не відбулося,  то закрийте це вікно,"),
        QStringLiteral("та повторіть процедуру ще раз."),
    };
    return lines;
}

const QStringList& BoundLines() {
    static const QStringList lines = {
        QStringLiteral("Абонент успішно запрограмовано!!!"),
        QString(),
        QStringLiteral("Закрийте це вікно."),
        QStringLiteral("Встановіть необхідні рівні потужності бази та абонента."),
        QStringLiteral("Ввімкніть передачу кнопкою RF_ON"),
    };
    return lines;
}

// On the base link's thread: sends a probe and logs request and outcome; with sinceNs given, an
// answered probe adds the milliseconds since that moment as a real number.
void LogProbe(orv::Console& console, std::string_view command, const long long* sinceNs) {
    orv::ExchangeLog& log = console.log;
    log.AppendLogLine("Запит:");
    log.AppendLogLine(QString::fromLatin1(command.data(), static_cast<qsizetype>(command.size())));
    const orv::Reply reply =
        orv::ProbeExchange(console.base.Port(), command, SubscriberBinding::kReplyLimit);
    if (!reply.Ok()) {
        log.AppendLogLine(orv::ExchangeFailureText(reply.result));
        return;
    }
    log.AppendLogLine("Відповідь:");
    log.AppendLogLine(std::string_view(reply.text));
    log.AppendLogLine(QString());
    if (sinceNs)
        log.AppendLogLine(QString::fromStdString(orv::FormatReal(MsSince(*sinceNs))));
}

} // namespace

void SubscriberBinding::MultiSubscriberToggled() {
    const bool multi = view_.MultiSubscriber();
    view_.EnableNumbers(multi);
    if (multi)
        return;
    view_.CheckFirstNumber(); // runs NumberChosen when it was not checked
    number_ = 1;
}

void SubscriberBinding::NumberChosen() {
    if (const int number = view_.CheckedNumber(); number != 0)
        number_ = number;
}

std::string SubscriberBinding::BindCommand() const {
    return orv::PrgAbn(view_.MultiSubscriber() ? number_ : 1);
}

void SubscriberBinding::Start() {
    if (!console_.base.Connected()) {
        console_.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    view_.StopPoll();
    console_.base.SetRadioLinkOn(false);
    const std::string lineId = "SET_ID:" + orv::ToCp1251(view_.LineIdHex());
    const std::string bind = BindCommand();
    orv::Console* console = &console_;
    ui::RunThenShow(
        console_.base, this, console_.dialogs,
        [console, lineId, bind] {
            console->log.ClearLog();
            orv::LoggedCommand(*console, orv::kOffWork);
            orv::LoggedCommand(*console, lineId);
            LogProbe(*console, bind, nullptr);
            return true;
        },
        [this](bool) { view_.ShowWindow(); });
}

void SubscriberBinding::FormShow() {
    view_.ShowLines(Instructions());
    view_.StartTicks();
}

void SubscriberBinding::Timer1Timer() {
    if (asking_)
        return;
    view_.ShowIndicator(phase_ != 0 ? ui::LedPicture::LedRed : ui::LedPicture::LedGray);
    phase_ = phase_ != 0 ? 0 : 1;
    if (!console_.base.Connected())
        return;
    asking_ = true;
    orv::Console* console = &console_;
    console_.base.RunOnPort(
        this,
        [console] {
            const orv::Reply reply =
                orv::ProbeExchange(console->base.Port(), orv::kGetPrgAbn, kReplyLimit);
            console->log.ClearLog();
            console->log.AppendLogLine(std::string_view(reply.text));
            return reply.Ok() && orv::Contains(reply.text, "END,OK");
        },
        [this](orv::JobOutcome<bool>& outcome) {
            asking_ = false;
            ui::Guarded(console_.dialogs, [&] {
                if (!outcome.Get())
                    return;
                view_.StopTicks();
                view_.ShowIndicator(ui::LedPicture::LedGreen);
                view_.ShowLines(BoundLines());
            });
        });
}

void SubscriberBinding::FormClose() {
    view_.StopTicks();
    if (!console_.base.Connected())
        return;
    orv::Console* console = &console_;
    ui::RunThenShow(
        console_.base, this, console_.dialogs,
        [console] {
            const long long t0 = orv::MonotonicNs();
            console->log.ClearLog();
            for (const std::string_view command : {orv::kEndPrgAbn, orv::kOffWork}) {
                LogProbe(*console, command, &t0);
                console->log.AppendLogLine(QStringLiteral("Час: ") +
                                           QString::number(static_cast<long long>(MsSince(t0))) +
                                           QStringLiteral(", мс"));
            }
            return true;
        },
        [this](bool) { view_.StartPoll(); });
}

} // namespace channels
