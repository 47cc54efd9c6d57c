// Handlers of the main window's video panel and its two frequency timers.

#include "app/TForm1.h"

#include "app/Windows.h"

#include "ui/Guarded.h"

namespace app {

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

} // namespace app
