// Handlers of the main window's video panel and its two frequency timers.

#include "app/TForm1.h"

#include "app/Windows.h"

#include "ui/Guarded.h"

namespace app {

// Video link

// The editor is placed on the main window's horizontal centre, at its top, and shown (not
// modal).
void TForm1::SpeedButton3Click() {
    ui::Guarded(dialogs, [&] {
        QWidget& editor = *windows.Form7;
        editor.show();
        const QRect main = frameGeometry();
        const QRect other = editor.frameGeometry();
        editor.move(main.left() + main.width() / 2 - other.width() / 2, main.top());
        editor.raise();
    });
}

void TForm1::SpeedButton6Click() {
    ui::Guarded(dialogs, [&] { windows.frequencyChanger->Request(); });
}

void TForm1::SpeedButton7Click() {
    ui::Guarded(dialogs, [&] { windows.videoControls->TransmitterOn(); });
}

void TForm1::SpeedButton8Click() {
    ui::Guarded(dialogs, [&] { windows.videoControls->TransmitterOff(); });
}

void TForm1::CBoxLevelVideoClick() {
    ui::Guarded(dialogs, [&] { windows.videoControls->LevelChosen(); });
}

void TForm1::RButtonHDMIClick() {
    ui::Guarded(dialogs, [&] { windows.videoControls->InputChosen(); });
}

void TForm1::ComboBox1Change() {
    ui::Guarded(dialogs, [&] { windows.frequencyChanger->PeriodChosen(); });
}

void TForm1::TimerChangeFreqTimer() {
    ui::Guarded(dialogs, [&] { windows.frequencyChanger->Serve(); });
}

void TForm1::Timer1Timer() {
    ui::Guarded(dialogs, [&] { windows.frequencyChanger->AutomaticTick(); });
}

} // namespace app
