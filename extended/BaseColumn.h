#pragma once
// The base station column of the extended parameters window: the SKP value and the speed of
// the base's UART1 port, applied with two logged commands on the base link's thread and
// journalled once they went out.

#include "extended/ActionJournal.h"
#include "extended/BaseColumnView.h"
#include "extended/UartChoice.h"

#include "console/Console.h"

#include <QObject>
#include <QString>

namespace extended {

// "Застосувати" of the base column: the SKP value as typed and the UART1 speed chosen.
struct BaseSettingsRequest {
    QString skp;
    UartChoice uart;
};

class BaseColumn {
public:
    BaseColumn(orv::Console& console, const ActionJournal& journal, BaseColumnView& view);

    // What the base connection read: the SKP value; the UART1 speed text, whose list item is
    // selected when the text names one exactly.
    void ShowSkp(int skp);
    void ShowUartSpeed(const QString& speedText);

    // "Застосувати": SET_SKP, SET_US, journal.
    void Apply(const BaseSettingsRequest& request);

private:
    orv::Console& console_;
    const ActionJournal& journal_;
    BaseColumnView& view_;
    QObject jobs_; // the outcomes of the column's jobs go with it
};

} // namespace extended
