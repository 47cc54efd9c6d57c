#include "channels/ChannelPlanner.h"

#include "ui/FormControls.h"

namespace channels {

void ChannelPlanner::Generate() {
    orv::Console& c = console_;
    const PlanBounds bounds = BoundsOf(c.ServFreqMin, c.ServFreqMax, c.WorkFreqMin, c.WorkFreqMax);
    GeneratePlan(plan_, random_, bounds, c_.CheckBox1->isChecked());
    c_.EditLineID->setText(QString::number(plan_.LineId));
    c_.EditLineIDHex->setText(LineIdHex(plan_.LineId));
    c.log.ClearLog();
    for (const QString& line : PlanListing(plan_, bounds))
        c.log.AppendLogLine(line);
}

ui::LineEdit& ChannelPlanner::Edit(FrequencyEdit edit) const {
    return *c_.frequencyEdits[static_cast<size_t>(edit)]->Edit();
}

double& ChannelPlanner::Stored(FrequencyEdit edit) {
    orv::Console& c = console_;
    switch (edit) {
    case FrequencyEdit::MinServ:
        return c.ServFreqMin;
    case FrequencyEdit::MaxServ:
        return c.ServFreqMax;
    case FrequencyEdit::MinWork:
        return c.WorkFreqMin;
    case FrequencyEdit::MaxWork:
        break;
    }
    return c.WorkFreqMax;
}

FrequencyRule ChannelPlanner::Rule(FrequencyEdit edit) const {
    const orv::Console& c = console_;
    switch (edit) {
    case FrequencyEdit::MinServ:
        return {c.ServFreqLowLimit, c.ServFreqHighLimit, c.ServFreqMax, true};
    case FrequencyEdit::MaxServ:
        return {c.ServFreqLowLimit, c.ServFreqHighLimit, c.ServFreqMin, false};
    case FrequencyEdit::MinWork:
        return {c.WorkFreqLowLimit, c.WorkFreqHighLimit, c.WorkFreqMax, true};
    case FrequencyEdit::MaxWork:
        break;
    }
    return {c.WorkFreqLowLimit, c.WorkFreqHighLimit, c.WorkFreqMin, false};
}

void ChannelPlanner::Changed(FrequencyEdit edit) {
    ui::SetTextColour(Edit(edit), Qt::red);
}

void ChannelPlanner::KeyPress(QChar& key) {
    if (!FrequencyKeyAllowed(key))
        key = QChar();
}

void ChannelPlanner::KeyDown(FrequencyEdit edit, int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Exit(edit);
}

void ChannelPlanner::Exit(FrequencyEdit edit) {
    ui::LineEdit& line = Edit(edit);
    double& stored = Stored(edit);
    const SettledFrequency settled = SettleFrequency(line.text(), stored, Rule(edit));
    stored = settled.value;
    // Putting a text back is a change like any other (it turns the edit red); the colour is
    // set back to black afterwards.
    if (settled.retext)
        line.setText(*settled.retext);
    ui::SetTextColour(line, Qt::black);
}

void ChannelPlanner::SettleAll() {
    for (const FrequencyEdit edit : {FrequencyEdit::MinServ, FrequencyEdit::MaxServ,
                                     FrequencyEdit::MinWork, FrequencyEdit::MaxWork})
        Exit(edit);
}

} // namespace channels
