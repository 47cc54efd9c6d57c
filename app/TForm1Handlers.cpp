// Handlers of the main window that call the behaviour classes. Each body runs inside the
// guard, so an error ends the handler with the general error report.

#include "app/TForm1.h"

#include "app/Windows.h"

#include "ui/Guarded.h"

namespace app {

// Base station connection

void TForm1::SBStatusBaseClick() {
    ui::Guarded(dialogs, [&] { windows.baseConnection->Click(); });
}

// Radio link controls

void TForm1::SBRFOnBaseClick() {
    ui::Guarded(dialogs, [&] { windows.radioControls->RfOn(); });
}

void TForm1::SBRFOffBaseClick() {
    ui::Guarded(dialogs, [&] { windows.radioControls->RfOff(); });
}

void TForm1::TrackBarPowBaseChange() {
    ui::Guarded(dialogs, [&] { windows.radioControls->BasePowerChanged(); });
}

void TForm1::TrackBarPowSlaveChange() {
    ui::Guarded(dialogs, [&] { windows.radioControls->SubscriberPowerChanged(); });
}

void TForm1::RB_Rate1Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls->RateChosen(1); });
}

void TForm1::RB_Rate2Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls->RateChosen(2); });
}

void TForm1::RB_Rate3Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls->RateChosen(3); });
}

void TForm1::CheckBox_Multi_ABNClick() {
    ui::Guarded(dialogs, [&] { windows.radioControls->MultiSubscriberToggled(); });
}

void TForm1::RB_ABN_1Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls->SubscriberChosen(); });
}

void TForm1::CheckBox_Remoute_ANTClick() {
    ui::Guarded(dialogs, [&] { windows.radioControls->AntennaControlToggled(); });
}

void TForm1::RB_ANT1Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls->AntennaChosen(1); });
}

void TForm1::RB_ANT2Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls->AntennaChosen(2); });
}

void TForm1::RadioButton1Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls->LedsChosen(0); });
}

void TForm1::RadioButton2Click() {
    ui::Guarded(dialogs, [&] { windows.radioControls->LedsChosen(1); });
}

// Status poll

// The poll guards itself: it also keeps ticks from overlapping.
void TForm1::TimerReadStatusTimer() {
    windows.statusPoll->Tick();
}

// Path profile

// Never reached: the button is created disabled and nothing enables it.
void TForm1::Button3Click() {
    ui::Guarded(dialogs, [&] { windows.Form6->show(); });
}

} // namespace app
