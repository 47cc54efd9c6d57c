/*
 * Carries out the RadioView calls directly on the Qt widgets it is given. Values are read from the
 * widgets at the moment of the call, with no copy kept here. The panel does not delete the widgets
 * and uses the pointers without a null check, so they must be set and outlive its use.
 */
#include "app/RadioView.h"

#include <QSignalBlocker>

namespace app {

namespace {

// Checks button without raising its request; true when it was not checked before.
bool CheckQuietly(QRadioButton& button) {
    if (button.isChecked())
        return false;
    // Blocks the signals of this button only, until the function returns. A button that Qt
    // unchecks in the same exclusive group still emits its own toggled signal.
    const QSignalBlocker quiet(button);
    button.setChecked(true);
    return true;
}

} // namespace

RadioPanel::RadioPanel(QSlider* basePower, QSlider* subscriberPower, QLineEdit* baseLevel,
                       QLineEdit* subscriberLevel, QComboBox* videoLevel, QComboBox* frequencies,
                       ui::PictureButton* videoStatus, QCheckBox* multiSubscriber,
                       std::array<QRadioButton*, 8> subscribers, QCheckBox* antennaControl,
                       QRadioButton* antenna1, QRadioButton* antenna2)
    : TrackBarPowBase(basePower), TrackBarPowSlave(subscriberPower), Edit1(baseLevel),
      Edit2(subscriberLevel), CBoxLevelVideo(videoLevel), CBFreqVid(frequencies),
      SB_Video_Status(videoStatus), CheckBox_Multi_ABN(multiSubscriber),
      subscriberButtons(subscribers), CheckBox_Remoute_ANT(antennaControl), RB_ANT1(antenna1),
      RB_ANT2(antenna2) {}

int RadioPanel::PowerPosition(PowerOf whose) const {
    return (whose == PowerOf::Base ? TrackBarPowBase : TrackBarPowSlave)->value();
}

void RadioPanel::ShowPowerLevel(PowerOf whose, int level) {
    (whose == PowerOf::Base ? Edit1 : Edit2)->setText(QString::number(level));
}

QString RadioPanel::VideoLevelText() const {
    return CBoxLevelVideo->currentText();
}

QString RadioPanel::FrequencyText() const {
    return CBFreqVid->currentText();
}

void RadioPanel::ShowVideoStatus(ui::LedPicture status) {
    SB_Video_Status->SetPicture(status);
}

bool RadioPanel::MultiSubscriber() const {
    return CheckBox_Multi_ABN->isChecked();
}

void RadioPanel::EnableSubscriberChoice(bool enabled) {
    // Disabling leaves the checked state alone, so CheckedSubscriber still finds a disabled
    // button.
    for (QRadioButton* button : subscriberButtons)
        button->setEnabled(enabled);
}

int RadioPanel::CheckedSubscriber() const {
    for (size_t i = 0; i < subscriberButtons.size(); ++i) {
        // Array index 0 is subscriber 1 and index 7 is subscriber 8, which leaves 0 free to mean
        // none.
        if (subscriberButtons[i]->isChecked())
            return static_cast<int>(i) + 1;
    }
    return 0;
}

bool RadioPanel::CheckFirstSubscriber() {
    // Also true when no button was checked at all, since only button 1 is looked at.
    return CheckQuietly(*subscriberButtons[0]);
}

bool RadioPanel::AntennaControl() const {
    return CheckBox_Remoute_ANT->isChecked();
}

void RadioPanel::EnableAntennaChoice(bool enabled) {
    RB_ANT1->setEnabled(enabled);
    RB_ANT2->setEnabled(enabled);
}

bool RadioPanel::CheckFirstAntenna() {
    return CheckQuietly(*RB_ANT1);
}

} // namespace app
