#include "channels/SubscriberBinding.h"

#include "ui/WindowPlacement.h"

#include "console/LoggedExchanges.h"
#include "link/Deadline.h"
#include "protocol/Commands.h"
#include "protocol/ReplyFields.h"
#include "protocol/TextHelpers.h"

namespace channels {

namespace {

double MsSince(long long startNs) {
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

} // namespace

SubscriberBinding::SubscriberBinding(orv::Console& console, TForm3& window,
                                     BindingControls controls)
    : console_(console), window_(window), controls_(controls) {}

void SubscriberBinding::MultiSubscriberToggled() {
    const bool multi = controls_.CheckBox_PRG_Multi_ABN->isChecked();
    for (QRadioButton* button : controls_.RB_PRG_ABN)
        button->setEnabled(multi);
    if (multi)
        return;
    controls_.RB_PRG_ABN[0]->setChecked(true); // runs NumberChosen when it was not checked
    number_ = 1;
}

void SubscriberBinding::NumberChosen() {
    for (size_t i = 0; i < controls_.RB_PRG_ABN.size(); ++i) {
        if (controls_.RB_PRG_ABN[i]->isChecked()) {
            number_ = static_cast<int>(i) + 1;
            return;
        }
    }
}

std::string SubscriberBinding::BindCommand() const {
    return orv::PrgAbn(controls_.CheckBox_PRG_Multi_ABN->isChecked() ? number_ : 1);
}

void SubscriberBinding::LogProbe(std::string_view command, const long long* sinceNs) {
    orv::ExchangeLog& log = console_.log;
    log.AppendLogLine("Запит:");
    log.AppendLogLine(QString::fromLatin1(command.data(), static_cast<qsizetype>(command.size())));
    const orv::Reply reply = orv::ProbeExchange(console_.base.Port(), command, kReplyLimit);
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

void SubscriberBinding::Start() {
    if (!console_.base.Connected()) {
        console_.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    controls_.TimerReadStatus->stop();
    console_.log.ClearLog();
    orv::LoggedCommand(console_, orv::kOffWork);
    console_.base.SetRadioLinkOn(false);
    orv::LoggedCommand(console_, "SET_ID:" + orv::ToCp1251(controls_.EditLineIDHex->text()));
    LogProbe(BindCommand(), nullptr);

    ui::ShowCentred(window_, *controls_.mainWindow);
}

void SubscriberBinding::FormShow() {
    window_.ShowLines(Instructions());
    window_.Timer1->start();
}

void SubscriberBinding::Timer1Timer() {
    if (phase_ != 0) {
        window_.SBStatusSave->SetPicture(ui::LedPicture::LedRed);
        phase_ = 0;
    } else {
        window_.SBStatusSave->SetPicture(ui::LedPicture::LedGray);
        phase_ = 1;
    }
    if (!console_.base.Connected())
        return;
    const orv::Reply reply = orv::ProbeExchange(console_.base.Port(), orv::kGetPrgAbn, kReplyLimit);
    console_.log.ClearLog();
    console_.log.AppendLogLine(std::string_view(reply.text));
    if (!reply.Ok() || !orv::Contains(reply.text, "END,OK"))
        return;
    window_.Timer1->stop();
    window_.SBStatusSave->SetPicture(ui::LedPicture::LedGreen);
    window_.ShowLines(BoundLines());
}

void SubscriberBinding::FormClose() {
    window_.Timer1->stop();
    if (!console_.base.Connected())
        return;
    const long long t0 = orv::MonotonicNs();
    console_.log.ClearLog();
    for (const std::string_view command : {orv::kEndPrgAbn, orv::kOffWork}) {
        LogProbe(command, &t0);
        console_.log.AppendLogLine(QStringLiteral("Час: ") +
                                   QString::number(static_cast<long long>(MsSince(t0))) +
                                   QStringLiteral(", мс"));
    }
    controls_.TimerReadStatus->start();
}

} // namespace channels
