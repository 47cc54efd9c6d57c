#include "extended/BaseColumn.h"

#include "ui/RunThenShow.h"

#include "console/LoggedExchanges.h"
#include "protocol/Commands.h"
#include "protocol/ReplyFields.h"
#include "protocol/TextHelpers.h"

namespace extended {

BaseColumn::BaseColumn(orv::Console& console, const ActionJournal& journal, BaseColumnView& view)
    : console_(console), journal_(journal), view_(view) {}

void BaseColumn::ShowSkp(int skp) {
    view_.ShowSkp(QString::number(skp));
}

void BaseColumn::ShowUartSpeed(const QString& speedText) {
    view_.ShowUartSpeedText(speedText);
    if (const int index = orv::UartSpeedIndex(orv::ToCp1251(speedText)); index >= 0)
        view_.ShowUartIndex(index);
}

void BaseColumn::Apply(const BaseSettingsRequest& request) {
    if (!console_.base.Connected()) {
        console_.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    console_.log.ClearLog();
    // A text that is not an integer stops here, before anything is sent.
    const std::string skpCommand = orv::SetSkp(orv::ToCp1251(request.skp));
    const std::string speedCommand = orv::SetUs(request.uart.index);
    const QString journalSettings =
        QStringLiteral("UART1:") + request.uart.text + QStringLiteral("\tSKP:") + request.skp;
    orv::Console* console = &console_;
    ui::RunThenShow(
        console_.base, &jobs_, console_.dialogs,
        [console, skpCommand, speedCommand] {
            orv::LoggedExchange(*console, skpCommand);
            orv::LoggedExchange(*console, speedCommand);
            return true;
        },
        [this, journalSettings](bool) {
            journal_.Write(QStringLiteral("\tpush aplly base"), journalSettings);
        });
}

} // namespace extended
