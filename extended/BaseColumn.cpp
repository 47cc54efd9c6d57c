#include "extended/BaseColumn.h"

#include "console/LoggedExchanges.h"
#include "protocol/Commands.h"
#include "protocol/ReplyFields.h"
#include "protocol/TextHelpers.h"

namespace extended {

BaseColumn::BaseColumn(orv::Console& console, const ActionJournal& journal, ui::LabeledEdit& skp,
                       QComboBox& uartSpeed, ui::LabeledEdit& uartSpeedText)
    : console_(console), journal_(journal), skp_(skp), uartSpeed_(uartSpeed),
      uartSpeedText_(uartSpeedText) {}

void BaseColumn::ShowSkp(int skp) {
    skp_.setText(QString::number(skp));
}

void BaseColumn::ShowUartSpeed(const QString& speedText) {
    uartSpeedText_.setText(speedText);
    if (const int index = orv::UartSpeedIndex(orv::ToCp1251(speedText)); index >= 0)
        uartSpeed_.setCurrentIndex(index);
}

void BaseColumn::Apply() {
    if (!console_.base.Connected()) {
        console_.dialogs.Message(QStringLiteral("Пристрій не підключено"));
        return;
    }
    console_.log.ClearLog();
    // A text that is not an integer stops here, before anything is sent.
    const std::string skpCommand = orv::SetSkp(orv::ToCp1251(skp_.text()));
    orv::LoggedExchange(console_, skpCommand);
    orv::LoggedExchange(console_, orv::SetUs(uartSpeed_.currentIndex()));
    journal_.Write(QStringLiteral("\tpush aplly base"), QStringLiteral("UART1:") +
                                                            uartSpeed_.currentText() +
                                                            QStringLiteral("\tSKP:") + skp_.text());
}

} // namespace extended
