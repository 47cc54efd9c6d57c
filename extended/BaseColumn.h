#pragma once
// The base station column of the extended parameters window: the SKP value and the speed of
// the base's UART1 port, applied with two logged commands and journalled.

#include "extended/ActionJournal.h"

#include "ui/LabeledEdit.h"

#include "console/Console.h"

#include <QComboBox>

namespace extended {

class BaseColumn {
public:
    BaseColumn(orv::Console& console, const ActionJournal& journal, ui::LabeledEdit& skp,
               QComboBox& uartSpeed, ui::LabeledEdit& uartSpeedText);

    // What the base connection read: the SKP value; the UART1 speed text, whose list item is
    // selected when the text names one exactly.
    void ShowSkp(int skp);
    void ShowUartSpeed(const QString& speedText);

    // "Застосувати": SET_SKP, SET_US, journal.
    void Apply();

private:
    orv::Console& console_;
    const ActionJournal& journal_;
    ui::LabeledEdit& skp_;
    QComboBox& uartSpeed_;
    ui::LabeledEdit& uartSpeedText_;
};

} // namespace extended
