// Handlers of the main window's channel-plan column: plan generation, programming the base
// station, subscriber binding and the four frequency edits.

#include "app/TForm1.h"

#include "app/Windows.h"

#include "ui/Guarded.h"

namespace app {

namespace {

using channels::FrequencyEdit;

} // namespace

// Channel plan, base programming, subscriber binding

void TForm1::SpeedButton1Click() {
    ui::Guarded(dialogs, [&] {});
}

// Passes the click to the plan generator. `channelPlans` is dereferenced directly here, as in the
// other handlers that go through it, so it has to be set before the column's controls can raise
// events.
void TForm1::SBCreateFreqClick() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->planner.Generate(); });
}

void TForm1::SBSaveFromBaseClick() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->programmer.Program(); });
}

void TForm1::SBSaveFromSlaveClick() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->binding.Start(); });
}

// The new check state is not passed on; the call only reports that the box was toggled.
void TForm1::CheckBox_PRG_Multi_ABNClick() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->binding.MultiSubscriberToggled(); });
}

// No number is passed, so nothing here depends on which of the eight buttons was clicked.
void TForm1::RB_PRG_ABN_1Click() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->binding.NumberChosen(); });
}

// BuildChannelColumn creates Button1 and Button2 hidden, so the operator cannot reach these two
// reads until other code shows the buttons.
void TForm1::Button1Click() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->programmer.ReadTables(); });
}

void TForm1::Button2Click() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->programmer.ReadChannelLevels(); });
}

// Frequency edits of the channel plan

void TForm1::LabEdFreqMinServChange() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->planner.Changed(FrequencyEdit::MinServ); });
}

// `key` travels by reference down to KeyPress, so whatever KeyPress writes into it reaches the
// caller. The lambda holds that reference too and may run only while this handler is on the stack.
// KeyPress is static and gets no edit tag, so the four edits share one treatment of typed
// characters.
void TForm1::LabEdFreqMinServKeyPress(QChar& key) {
    ui::Guarded(dialogs, [&] { channels::ChannelPlanner::KeyPress(key); });
}

// Unlike in KeyPress, `key` comes by value: the planner can act on it for this edit, but the
// caller never sees a change to it.
void TForm1::LabEdFreqMinServKeyDown(int key) {
    ui::Guarded(dialogs,
                [&] { windows.channelPlans->planner.KeyDown(FrequencyEdit::MinServ, key); });
}

void TForm1::LabEdFreqMinServExit() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->planner.Exit(FrequencyEdit::MinServ); });
}

void TForm1::LabEdFreqMaxServChange() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->planner.Changed(FrequencyEdit::MaxServ); });
}

void TForm1::LabEdFreqMaxServKeyPress(QChar& key) {
    ui::Guarded(dialogs, [&] { channels::ChannelPlanner::KeyPress(key); });
}

void TForm1::LabEdFreqMaxServKeyDown(int key) {
    ui::Guarded(dialogs,
                [&] { windows.channelPlans->planner.KeyDown(FrequencyEdit::MaxServ, key); });
}

void TForm1::LabEdFreqMaxServExit() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->planner.Exit(FrequencyEdit::MaxServ); });
}

void TForm1::LabEdFreqMinWorkChange() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->planner.Changed(FrequencyEdit::MinWork); });
}

void TForm1::LabEdFreqMinWorkKeyPress(QChar& key) {
    ui::Guarded(dialogs, [&] { channels::ChannelPlanner::KeyPress(key); });
}

void TForm1::LabEdFreqMinWorkKeyDown(int key) {
    ui::Guarded(dialogs,
                [&] { windows.channelPlans->planner.KeyDown(FrequencyEdit::MinWork, key); });
}

void TForm1::LabEdFreqMinWorkExit() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->planner.Exit(FrequencyEdit::MinWork); });
}

void TForm1::LabEdFreqMaxWorkChange() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->planner.Changed(FrequencyEdit::MaxWork); });
}

void TForm1::LabEdFreqMaxWorkKeyPress(QChar& key) {
    ui::Guarded(dialogs, [&] { channels::ChannelPlanner::KeyPress(key); });
}

void TForm1::LabEdFreqMaxWorkKeyDown(int key) {
    ui::Guarded(dialogs,
                [&] { windows.channelPlans->planner.KeyDown(FrequencyEdit::MaxWork, key); });
}

void TForm1::LabEdFreqMaxWorkExit() {
    ui::Guarded(dialogs, [&] { windows.channelPlans->planner.Exit(FrequencyEdit::MaxWork); });
}

} // namespace app
