#include "channels/PendingEdit.h"

#include "ui/FormControls.h"

namespace channels {

void ShowPending(ui::LineEdit& edit) {
    ui::SetTextColour(edit, Qt::red);
}

void FilterPendingKey(QChar& key) {
    if (!FrequencyKeyAllowed(key))
        key = QChar();
}

bool SettlesPending(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void SettlePending(ui::LineEdit& edit, double& stored, const FrequencyRule& rule) {
    const SettledFrequency settled = SettleFrequency(edit.text(), stored, rule);
    stored = settled.value;
    // Putting a text back is a change like any other (it turns the edit red); the colour is
    // set back to black afterwards.
    if (settled.retext)
        edit.setText(*settled.retext);
    ui::SetTextColour(edit, Qt::black);
}

} // namespace channels
