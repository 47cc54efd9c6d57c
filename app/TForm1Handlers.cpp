// Handlers of the main window that call the behaviour classes. Each body runs inside the
// guard, so an error ends the handler with the general error report.

#include "app/TForm1.h"

#include "app/Windows.h"

#include "ui/Guarded.h"

namespace app {

// Base station connection

void TForm1::SBStatusBaseClick() {
    ui::Guarded(dialogs, [&] { windows.baseConnection.Click(); });
}

// Radio link controls

void TForm1::SBRFOnBaseClick() {
    ui::Guarded(dialogs, [&] { windows.radioControls.RfOn(); });
}

void TForm1::SBRFOffBaseClick() {
    ui::Guarded(dialogs, [&] { windows.radioControls.RfOff(); });
}

void TForm1::TrackBarPowBaseChange() {
    ui::Guarded(dialogs, [&] { windows.radioControls.BasePowerChanged(); });
}

void TForm1::TrackBarPowSlaveChange() {
    ui::Guarded(dialogs, [&] { windows.radioControls.SubscriberPowerChanged(); });
}

void TForm1::RB_Rate1Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls.RateChosen(1); });
}

void TForm1::RB_Rate2Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls.RateChosen(2); });
}

void TForm1::RB_Rate3Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls.RateChosen(3); });
}

void TForm1::CheckBox_Multi_ABNClick() {
    ui::Guarded(dialogs, [&] { windows.radioControls.MultiSubscriberToggled(); });
}

void TForm1::RB_ABN_1Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls.SubscriberChosen(); });
}

void TForm1::CheckBox_Remoute_ANTClick() {
    ui::Guarded(dialogs, [&] { windows.radioControls.AntennaControlToggled(); });
}

void TForm1::RB_ANT1Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls.AntennaChosen(1); });
}

void TForm1::RB_ANT2Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls.AntennaChosen(2); });
}

void TForm1::RadioButton1Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls.LedsChosen(0); });
}

void TForm1::RadioButton2Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls.LedsChosen(1); });
}

// Status poll

// The poll guards itself: it also keeps ticks from overlapping.
void TForm1::TimerReadStatusTimer() {
    windows.statusPoll.Tick();
}

// Channel plan, base programming, subscriber binding

void TForm1::SpeedButton1Click() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::SBCreateFreqClick() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::SBSaveFromBaseClick() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::SBSaveFromSlaveClick() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::CheckBox_PRG_Multi_ABNClick() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::RB_PRG_ABN_1Click() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::Button1Click() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::Button2Click() {
    ui::Guarded(dialogs, [&] {});
}

// Frequency edits of the channel plan

void TForm1::LabEdFreqMinServChange() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::LabEdFreqMinServKeyPress(QChar& key) {
    ui::Guarded(dialogs, [&] { (void)key; });
}

void TForm1::LabEdFreqMinServKeyDown(int key) {
    ui::Guarded(dialogs, [&] { (void)key; });
}

void TForm1::LabEdFreqMinServExit() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::LabEdFreqMaxServChange() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::LabEdFreqMaxServKeyPress(QChar& key) {
    ui::Guarded(dialogs, [&] { (void)key; });
}

void TForm1::LabEdFreqMaxServKeyDown(int key) {
    ui::Guarded(dialogs, [&] { (void)key; });
}

void TForm1::LabEdFreqMaxServExit() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::LabEdFreqMinWorkChange() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::LabEdFreqMinWorkKeyPress(QChar& key) {
    ui::Guarded(dialogs, [&] { (void)key; });
}

void TForm1::LabEdFreqMinWorkKeyDown(int key) {
    ui::Guarded(dialogs, [&] { (void)key; });
}

void TForm1::LabEdFreqMinWorkExit() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::LabEdFreqMaxWorkChange() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::LabEdFreqMaxWorkKeyPress(QChar& key) {
    ui::Guarded(dialogs, [&] { (void)key; });
}

void TForm1::LabEdFreqMaxWorkKeyDown(int key) {
    ui::Guarded(dialogs, [&] { (void)key; });
}

void TForm1::LabEdFreqMaxWorkExit() {
    ui::Guarded(dialogs, [&] {});
}

// Video link

void TForm1::SpeedButton3Click() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::SpeedButton6Click() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::SpeedButton7Click() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::SpeedButton8Click() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::CBoxLevelVideoClick() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::RButtonHDMIClick() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::ComboBox1Change() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::TimerChangeFreqTimer() {
    ui::Guarded(dialogs, [&] {});
}

void TForm1::Timer1Timer() {
    ui::Guarded(dialogs, [&] {});
}

// Path profile

void TForm1::Button3Click() {
    ui::Guarded(dialogs, [&] {});
}

} // namespace app
