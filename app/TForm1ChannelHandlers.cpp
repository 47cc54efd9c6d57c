// Handlers of the main window's channel-plan column: plan generation, programming the base
// station, subscriber binding and the four frequency edits.

#include "app/TForm1.h"

#include "app/Windows.h"

#include "ui/Guarded.h"

namespace app {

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

} // namespace app
