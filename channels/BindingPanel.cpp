#include "channels/BindingPanel.h"

#include "ui/WindowPlacement.h"

namespace channels {

bool BindingPanel::MultiSubscriber() const {
    return controls_.CheckBox_PRG_Multi_ABN->isChecked();
}

int BindingPanel::CheckedNumber() const {
    for (size_t i = 0; i < controls_.RB_PRG_ABN.size(); ++i)
        if (controls_.RB_PRG_ABN[i]->isChecked())
            return static_cast<int>(i) + 1;
    return 0;
}

void BindingPanel::EnableNumbers(bool enabled) {
    for (QRadioButton* button : controls_.RB_PRG_ABN)
        button->setEnabled(enabled);
}

void BindingPanel::CheckFirstNumber() {
    controls_.RB_PRG_ABN[0]->setChecked(true);
}

QString BindingPanel::LineIdHex() const {
    return controls_.EditLineIDHex->text();
}

void BindingPanel::StopPoll() {
    controls_.TimerReadStatus->stop();
}

void BindingPanel::StartPoll() {
    controls_.TimerReadStatus->start();
}

void BindingPanel::ShowWindow() {
    ui::ShowCentred(window_, *controls_.mainWindow);
}

void BindingPanel::ShowLines(const QStringList& lines) {
    window_.ShowLines(lines);
}

void BindingPanel::ShowIndicator(ui::LedPicture picture) {
    window_.SBStatusSave->SetPicture(picture);
}

void BindingPanel::StartTicks() {
    window_.Timer1->start();
}

void BindingPanel::StopTicks() {
    window_.Timer1->stop();
}

} // namespace channels
