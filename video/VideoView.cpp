#include "video/VideoView.h"

namespace video {

VideoPanel::VideoPanel(ui::PictureButton* status, ui::PictureButton* power, QComboBox* level,
                       QRadioButton* hdmi, QRadioButton* cvbs, QRadioButton* automaticInput,
                       QComboBox* frequencies, QCheckBox* randomBox, QCheckBox* automaticBox,
                       QComboBox* period, QTimer* changeTimer)
    : SB_Video_Status(status), SB_Video_Power(power), CBoxLevelVideo(level), RButtonHDMI(hdmi),
      RButtonCVBS(cvbs), RButtonAuto(automaticInput), CBFreqVid(frequencies), CheckBox3(randomBox),
      CheckBox4(automaticBox), ComboBox1(period), Timer1(changeTimer) {}

void VideoPanel::ShowVideoStatus(ui::LedPicture status) {
    SB_Video_Status->SetPicture(status);
}

void VideoPanel::ShowVideoPower(ui::LedPicture power) {
    SB_Video_Power->SetPicture(power);
}

QString VideoPanel::VideoLevelText() const {
    return CBoxLevelVideo->currentText();
}

int VideoPanel::CheckedVideoInput() const {
    if (RButtonHDMI->isChecked())
        return 2;
    if (RButtonCVBS->isChecked())
        return 1;
    if (RButtonAuto->isChecked())
        return 0;
    return -1;
}

int VideoPanel::FrequencyCount() const {
    return CBFreqVid->count();
}

QString VideoPanel::FrequencyText() const {
    return CBFreqVid->currentText();
}

void VideoPanel::ChooseFrequency(int index) {
    CBFreqVid->setCurrentIndex(index);
}

bool VideoPanel::RandomChange() const {
    return CheckBox3->isChecked();
}

bool VideoPanel::AutomaticChange() const {
    return CheckBox4->isChecked();
}

QString VideoPanel::ChangePeriodText() const {
    return ComboBox1->currentText();
}

void VideoPanel::StartChangeTimer(int intervalMs) {
    Timer1->start(intervalMs);
}

} // namespace video
