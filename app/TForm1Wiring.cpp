// Which event of which control runs which handler of the main window.

#include "app/TForm1.h"

#include "ui/WindowHandlers.h"

namespace app {

namespace {

// A radio button runs its handler when it becomes checked, by the operator or by code.
void OnChecked(QRadioButton* button, TForm1* form, void (TForm1::*handler)()) {
    ui::ConnectWhileWhole(button, &QRadioButton::toggled, form, [form, handler](bool checked) {
        if (checked)
            (form->*handler)();
    });
}

// A check box runs its handler whenever it toggles.
void OnToggled(QCheckBox* box, TForm1* form, void (TForm1::*handler)()) {
    ui::ConnectHandler(box, &QCheckBox::toggled, form, handler);
}

void OnClicked(QAbstractButton* button, TForm1* form, void (TForm1::*handler)()) {
    ui::ConnectHandler(button, &QAbstractButton::clicked, form, handler);
}

// A drop-down list runs its handler only when the operator picks an item.
void OnPicked(QComboBox* combo, TForm1* form, void (TForm1::*handler)()) {
    ui::ConnectHandler(combo, &QComboBox::activated, form, handler);
}

} // namespace

void TForm1::ConnectEditHandlers(ui::LabeledEdit* edit, void (TForm1::*change)(),
                                 void (TForm1::*keyPress)(QChar&), void (TForm1::*keyDown)(int),
                                 void (TForm1::*exit)()) {
    ui::LineEdit* line = edit->Edit();
    ui::ConnectHandler(line, &QLineEdit::textChanged, this, change);
    ui::ConnectHandler(line, &ui::LineEdit::KeyPress, this, keyPress);
    ui::ConnectHandler(line, &ui::LineEdit::KeyDown, this, keyDown);
    ui::ConnectHandler(line, &ui::LineEdit::Exited, this, exit);
}

void TForm1::ConnectHandlers() {
    ui::ConnectHandler(N5, &QAction::triggered, this, &TForm1::N5Click);
    ui::ConnectHandler(N6, &QAction::triggered, this, &TForm1::N6Click);
    ui::ConnectHandler(N7, &QAction::triggered, this, &TForm1::N7Click);

    // The latching button's handler reads its new down state.
    OnClicked(SBStatusBase, this, &TForm1::SBStatusBaseClick);
    OnClicked(SBRFOnBase, this, &TForm1::SBRFOnBaseClick);
    OnClicked(SBRFOffBase, this, &TForm1::SBRFOffBaseClick);
    // A track bar runs its handler on every position change, from code too.
    ui::ConnectHandler(TrackBarPowBase, &QSlider::valueChanged, this,
                       &TForm1::TrackBarPowBaseChange);
    ui::ConnectHandler(TrackBarPowSlave, &QSlider::valueChanged, this,
                       &TForm1::TrackBarPowSlaveChange);
    OnChecked(RB_Rate1, this, &TForm1::RB_Rate1Click);
    OnChecked(RB_Rate2, this, &TForm1::RB_Rate2Click);
    OnChecked(RB_Rate3, this, &TForm1::RB_Rate3Click);
    OnToggled(CheckBox_Multi_ABN, this, &TForm1::CheckBox_Multi_ABNClick);
    for (QRadioButton* button : SubscriberButtons())
        OnChecked(button, this, &TForm1::RB_ABN_1Click);
    OnToggled(CheckBox_Remoute_ANT, this, &TForm1::CheckBox_Remoute_ANTClick);
    OnChecked(RB_ANT1, this, &TForm1::RB_ANT1Click);
    OnChecked(RB_ANT2, this, &TForm1::RB_ANT2Click);
    OnChecked(RadioButton1, this, &TForm1::RadioButton1Click);
    OnChecked(RadioButton2, this, &TForm1::RadioButton2Click);
    OnClicked(Button3, this, &TForm1::Button3Click);

    OnClicked(SB_Video_Status, this, &TForm1::SpeedButton6Click);
    OnClicked(SpeedButton3, this, &TForm1::SpeedButton3Click);
    OnClicked(SpeedButton6, this, &TForm1::SpeedButton6Click);
    OnPicked(ComboBox1, this, &TForm1::ComboBox1Change);
    OnClicked(SpeedButton7, this, &TForm1::SpeedButton7Click);
    OnClicked(SpeedButton8, this, &TForm1::SpeedButton8Click);
    OnPicked(CBoxLevelVideo, this, &TForm1::CBoxLevelVideoClick);
    OnClicked(SButtonSettVideo, this, &TForm1::N7Click);
    OnChecked(RButtonHDMI, this, &TForm1::RButtonHDMIClick);
    OnChecked(RButtonCVBS, this, &TForm1::RButtonHDMIClick);
    OnChecked(RButtonAuto, this, &TForm1::RButtonHDMIClick);

    OnClicked(SpeedButton1, this, &TForm1::SpeedButton1Click);
    ConnectEditHandlers(LabEdFreqMinServ, &TForm1::LabEdFreqMinServChange,
                        &TForm1::LabEdFreqMinServKeyPress, &TForm1::LabEdFreqMinServKeyDown,
                        &TForm1::LabEdFreqMinServExit);
    ConnectEditHandlers(LabEdFreqMaxServ, &TForm1::LabEdFreqMaxServChange,
                        &TForm1::LabEdFreqMaxServKeyPress, &TForm1::LabEdFreqMaxServKeyDown,
                        &TForm1::LabEdFreqMaxServExit);
    ConnectEditHandlers(LabEdFreqMinWork, &TForm1::LabEdFreqMinWorkChange,
                        &TForm1::LabEdFreqMinWorkKeyPress, &TForm1::LabEdFreqMinWorkKeyDown,
                        &TForm1::LabEdFreqMinWorkExit);
    ConnectEditHandlers(LabEdFreqMaxWork, &TForm1::LabEdFreqMaxWorkChange,
                        &TForm1::LabEdFreqMaxWorkKeyPress, &TForm1::LabEdFreqMaxWorkKeyDown,
                        &TForm1::LabEdFreqMaxWorkExit);
    OnClicked(SBSaveFromBase, this, &TForm1::SBSaveFromBaseClick);
    OnClicked(SBCreateFreq, this, &TForm1::SBCreateFreqClick);
    OnClicked(SBSaveFromSlave, this, &TForm1::SBSaveFromSlaveClick);
    OnToggled(CheckBox_PRG_Multi_ABN, this, &TForm1::CheckBox_PRG_Multi_ABNClick);
    for (QRadioButton* button : ProgramSubscriberButtons())
        OnChecked(button, this, &TForm1::RB_PRG_ABN_1Click);
    OnClicked(Button1, this, &TForm1::Button1Click);
    OnClicked(Button2, this, &TForm1::Button2Click);

    ui::ConnectHandler(TimerReadStatus, &QTimer::timeout, this, &TForm1::TimerReadStatusTimer);
    ui::ConnectHandler(TimerChangeFreq, &QTimer::timeout, this, &TForm1::TimerChangeFreqTimer);
    ui::ConnectHandler(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

} // namespace app
