#pragma once
// Generating a channel plan from the four frequency edits of the main window's "Частоти"
// panel, showing it (identifier edits and the exchange log), and committing or rejecting what
// the operator types into those edits.

#include "channels/ChannelPlan.h"
#include "channels/FrequencyEdit.h"
#include "channels/PlanView.h"
#include "channels/RandomSource.h"

#include "console/Console.h"

namespace channels {

class PlanGenerator {
public:
    PlanGenerator(orv::Console& console, RandomSource& random, ChannelPlan& plan, PlanView& view)
        : console_(console), random_(random), plan_(plan), view_(view) {}

    // SBCreateFreqClick: a new plan from the stored frequency values; a value still being
    // typed is not used.
    void Generate();

    // The four handlers of each frequency edit.
    void Changed(FrequencyEdit edit);          // text changed: shown red until settled
    static void KeyPress(QChar& key);          // only digits and backspace get through
    void KeyDown(FrequencyEdit edit, int key); // Enter settles the edit
    void Exit(FrequencyEdit edit);             // commit or reject, back to black
    // The four exits in order, as programming runs them before it sends anything.
    void SettleAll();

private:
    double& Stored(FrequencyEdit edit);
    FrequencyRule Rule(FrequencyEdit edit) const;

    orv::Console& console_;
    RandomSource& random_;
    ChannelPlan& plan_;
    PlanView& view_;
};

} // namespace channels
