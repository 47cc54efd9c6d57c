#include "channels/PendingEdit.h"

namespace channels {

void ShowPending(PendingField& edit) {
    edit.SetTextColour(Qt::red);
}

void FilterPendingKey(QChar& key) {
    if (!FrequencyKeyAllowed(key))
        key = QChar();
}

bool SettlesPending(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void SettlePending(PendingField& edit, double& stored, const FrequencyRule& rule) {
    const SettledFrequency settled = SettleFrequency(edit.Text(), stored, rule);
    stored = settled.value;
    // Putting a text back is a change like any other (it turns the edit red); the colour is
    // set back to black afterwards.
    if (settled.retext)
        edit.SetText(*settled.retext);
    edit.SetTextColour(Qt::black);
}

} // namespace channels
