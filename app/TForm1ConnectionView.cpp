// How the main window shows what the base connection reads.

#include "app/RadioControls.h"
#include "app/TForm1.h"

#include "ui/FormControls.h"

#include "protocol/TextHelpers.h"

#include <initializer_list>

namespace app {

bool TForm1::BaseButtonPressed() const {
    return SBStatusBase->isChecked();
}

void TForm1::SetBaseButtonPressed(bool pressed) {
    SBStatusBase->setChecked(pressed);
}

// The value goes to the bar unscaled, so callers pass it in the bar's own range.
void TForm1::ShowConnectionProgress(int value) {
    ProgressBar1->setValue(value);
}

void TForm1::StopPollTimer() {
    if (TimerReadStatus->isActive())
        TimerReadStatus->stop();
}

// Starting a timer that already runs begins its interval again, so a call made midway puts the
// next tick off by a full interval.
void TForm1::StartPollTimer() {
    TimerReadStatus->start();
}

void TForm1::EnablePowerControls(bool enabled) {
    TrackBarPowBase->setEnabled(enabled);
    TrackBarPowSlave->setEnabled(enabled);
}

// The slider runs opposite to the level: level 0 puts it at kTopPowerPosition, level 2 two
// positions lower. Code that reads the slider back has to undo the same subtraction.
void TForm1::ShowBasePower(int level) {
    Edit1->setText(QString::number(level));
    TrackBarPowBase->setValue(kTopPowerPosition - level);
}

void TForm1::ShowSubscriberPower(int level) {
    Edit2->setText(QString::number(level));
    TrackBarPowSlave->setValue(kTopPowerPosition - level);
}

// A number outside 1 to 3 leaves the present choice as it is.
void TForm1::ShowRate(int button) {
    switch (button) {
    case 1:
        RB_Rate1->setChecked(true);
        break;
    case 2:
        RB_Rate2->setChecked(true);
        break;
    case 3:
        RB_Rate3->setChecked(true);
        break;
    default:
        break;
    }
}

// Replaces the whole panel text, firmware part included, so it has to run before ShowFirmware.
void TForm1::ShowSerialNumber(const QString& serial) {
    StatusBar1->SetPanelText(1, QStringLiteral("Серійний номер - ") + serial);
}

// Appends to what the panel holds; a second call without ShowSerialNumber in between would show
// the firmware twice.
void TForm1::ShowFirmware(const QString& firmware) {
    StatusBar1->SetPanelText(1, StatusBar1->PanelText(1) + QStringLiteral("    Версія ПЗ - ") +
                                    firmware);
}

void TForm1::ShowFrequencyLimits(const FrequencyLimits& limits) {
    const std::pair<ui::LabeledEdit*, double> edits[] = {
        {LabEdFreqMinServ, limits.serviceMin},
        {LabEdFreqMaxServ, limits.serviceMax},
        {LabEdFreqMinWork, limits.workMin},
        {LabEdFreqMaxWork, limits.workMax},
    };
    for (const auto& [edit, value] : edits) {
        edit->setText(QString::fromStdString(orv::FormatReal(value)));
        // Any colour an earlier edit left on the text is dropped along with the old value.
        ui::SetTextColour(*edit->Edit(), Qt::black);
    }
}

void TForm1::EnableVideoControls(bool enabled) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{CBoxLevelVideo, SButtonSettVideo, RButtonHDMI, RButtonCVBS,
                                         RButtonAuto, RadioButton1, RadioButton2})
        control->setEnabled(enabled);
    // Enabling goes back to the first level in the list; disabling keeps the one selected.
    if (enabled)
        CBoxLevelVideo->setCurrentIndex(0);
}

// Subscribers count from 1 and the buttons from 0, so 3 checks the button at index 2. The number
// must be at least 1 and at most the count of buttons, as nothing here checks it.
void TForm1::ShowActiveSubscriber(int number) {
    SubscriberButtons()[static_cast<size_t>(number - 1)]->setChecked(true);
}

} // namespace app
