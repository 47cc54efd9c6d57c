#pragma once
// What the video behaviour reads and shows of the video panel: the two indicators, the level and
// input chosen, the working frequencies and the automatic change's boxes and period. The
// behaviour reads what a request needs when it is made and shows how it went once its exchanges
// have ended; it never reaches a widget. VideoPanel is the view over the panel's controls.

#include "ui/LedPictures.h"
#include "ui/PictureButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QString>
#include <QTimer>

namespace video {

class VideoView {
public:
    virtual ~VideoView() = default;

    // How the last video command went (SB_Video_Status) and the transmitter's output
    // (SB_Video_Power).
    virtual void ShowVideoStatus(ui::LedPicture status) = 0;
    virtual void ShowVideoPower(ui::LedPicture power) = 0;

    // The level item chosen, dB ("0", "-3", ...).
    virtual QString VideoLevelText() const = 0;
    // The input of the first checked input button: 2 HDMI, 1 CVBS, 0 Auto; -1 when none is.
    virtual int CheckedVideoInput() const = 0;

    // The working frequencies, MHz: how many, the chosen one's text (empty when none is), and
    // choosing one by its index.
    virtual int FrequencyCount() const = 0;
    virtual QString FrequencyText() const = 0;
    virtual void ChooseFrequency(int index) = 0;

    // "Випадково" and "Змінювати автоматично".
    virtual bool RandomChange() const = 0;
    virtual bool AutomaticChange() const = 0;
    // The automatic change's period as chosen, s; and its timer started anew at an interval.
    virtual QString ChangePeriodText() const = 0;
    virtual void StartChangeTimer(int intervalMs) = 0;
};

// The video panel's controls as a VideoView: the main window's, or a test's own.
class VideoPanel : public VideoView {
public:
    VideoPanel(ui::PictureButton* status, ui::PictureButton* power, QComboBox* level,
               QRadioButton* hdmi, QRadioButton* cvbs, QRadioButton* automaticInput,
               QComboBox* frequencies, QCheckBox* randomBox, QCheckBox* automaticBox,
               QComboBox* period, QTimer* changeTimer);

    void ShowVideoStatus(ui::LedPicture status) override;
    void ShowVideoPower(ui::LedPicture power) override;
    QString VideoLevelText() const override;
    int CheckedVideoInput() const override;
    int FrequencyCount() const override;
    QString FrequencyText() const override;
    void ChooseFrequency(int index) override;
    bool RandomChange() const override;
    bool AutomaticChange() const override;
    QString ChangePeriodText() const override;
    void StartChangeTimer(int intervalMs) override;

    ui::PictureButton* SB_Video_Status; // how the last video command went
    ui::PictureButton* SB_Video_Power;  // transmitter output
    QComboBox* CBoxLevelVideo;
    QRadioButton* RButtonHDMI;
    QRadioButton* RButtonCVBS;
    QRadioButton* RButtonAuto;
    QComboBox* CBFreqVid; // the working frequencies, MHz
    QCheckBox* CheckBox3; // "Випадково"
    QCheckBox* CheckBox4; // "Змінювати автоматично"
    QComboBox* ComboBox1; // period of the automatic change, s
    QTimer* Timer1;       // the automatic change
};

} // namespace video
