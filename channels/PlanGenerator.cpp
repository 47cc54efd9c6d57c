#include "channels/PlanGenerator.h"

#include "channels/PendingEdit.h"

namespace channels {

void PlanGenerator::Generate() {
    const PlanBounds bounds = BoundsOf(console_.ServFreqMin, console_.ServFreqMax,
                                       console_.WorkFreqMin, console_.WorkFreqMax);
    GeneratePlan(plan_, random_, bounds, view_.SplitTxRx());
    view_.ShowLineId(QString::number(plan_.LineId), LineIdHex(plan_.LineId));
    console_.log.ClearLog();
    for (const QString& line : PlanListing(plan_, bounds))
        console_.log.AppendLogLine(line);
}

double& PlanGenerator::Stored(FrequencyEdit edit) {
    switch (edit) {
    case FrequencyEdit::MinServ:
        return console_.ServFreqMin;
    case FrequencyEdit::MaxServ:
        return console_.ServFreqMax;
    case FrequencyEdit::MinWork:
        return console_.WorkFreqMin;
    case FrequencyEdit::MaxWork:
        break;
    }
    // MaxWork leaves the switch and ends here, which gives each path a return value.
    return console_.WorkFreqMax;
}

FrequencyRule PlanGenerator::Rule(FrequencyEdit edit) const {
    switch (edit) {
    case FrequencyEdit::MinServ:
        // A rule pairs the band's fixed limits with the opposite edge as stored now; true marks
        // the lower edge, false the upper one.
        return {console_.ServFreqLowLimit, console_.ServFreqHighLimit, console_.ServFreqMax, true};
    case FrequencyEdit::MaxServ:
        return {console_.ServFreqLowLimit, console_.ServFreqHighLimit, console_.ServFreqMin, false};
    case FrequencyEdit::MinWork:
        return {console_.WorkFreqLowLimit, console_.WorkFreqHighLimit, console_.WorkFreqMax, true};
    case FrequencyEdit::MaxWork:
        break;
    }
    return {console_.WorkFreqLowLimit, console_.WorkFreqHighLimit, console_.WorkFreqMin, false};
}

void PlanGenerator::Changed(FrequencyEdit edit) {
    ShowPending(view_.Frequency(edit));
}

void PlanGenerator::KeyPress(QChar& key) {
    FilterPendingKey(key);
}

void PlanGenerator::KeyDown(FrequencyEdit edit, int key) {
    if (SettlesPending(key))
        Exit(edit);
}

void PlanGenerator::Exit(FrequencyEdit edit) {
    SettlePending(view_.Frequency(edit), Stored(edit), Rule(edit));
}

void PlanGenerator::SettleAll() {
    // The rule is built anew at each step, so MaxServ is checked against the ServFreqMin the step
    // before may have stored.
    for (const FrequencyEdit edit : {FrequencyEdit::MinServ, FrequencyEdit::MaxServ,
                                     FrequencyEdit::MinWork, FrequencyEdit::MaxWork})
        Exit(edit);
}

} // namespace channels
