#pragma once
// What the radio link controls read and show of the main window's base column: the power track
// bars and their levels, the video level and working frequency that switching the link on sends
// again, the video indicator, and the subscriber and antenna choices. The behaviour reads what a
// request needs when it is made and shows how it went once its exchanges have ended; it never
// reaches a widget. RadioPanel is the view over those controls.

#include "ui/LedPictures.h"
#include "ui/PictureButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QString>

#include <array>

namespace app {

// Whose transmit power: the base station's or the subscriber's.
enum class PowerOf { Base, Subscriber };

class RadioView {
public:
    virtual ~RadioView() = default;

    // The power track bar's position (0 at the top) and the level shown under it.
    virtual int PowerPosition(PowerOf whose) const = 0;
    virtual void ShowPowerLevel(PowerOf whose, int level) = 0;

    // The video level item ("0", "-3", ...) and the working frequency chosen (MHz; empty when
    // the list is).
    virtual QString VideoLevelText() const = 0;
    virtual QString FrequencyText() const = 0;
    // How the last video command went (SB_Video_Status).
    virtual void ShowVideoStatus(ui::LedPicture status) = 0;

    // "Мультиабонент" checked, and the eight subscriber buttons that follow it.
    virtual bool MultiSubscriber() const = 0;
    virtual void EnableSubscriberChoice(bool enabled) = 0;
    // The first checked subscriber button, 1..8; 0 when none is.
    virtual int CheckedSubscriber() const = 0;
    // Checks subscriber 1 without raising its request; true when another one was checked.
    virtual bool CheckFirstSubscriber() = 0;

    // "Керування антенами" checked, and the two antenna buttons that follow it.
    virtual bool AntennaControl() const = 0;
    virtual void EnableAntennaChoice(bool enabled) = 0;
    // Checks antenna 1 without raising its request; true when the other one was checked.
    virtual bool CheckFirstAntenna() = 0;
};

// The base column's controls as a RadioView: the main window's, or a test's own.
class RadioPanel : public RadioView {
public:
    RadioPanel(QSlider* basePower, QSlider* subscriberPower, QLineEdit* baseLevel,
               QLineEdit* subscriberLevel, QComboBox* videoLevel, QComboBox* frequencies,
               ui::PictureButton* videoStatus, QCheckBox* multiSubscriber,
               std::array<QRadioButton*, 8> subscribers, QCheckBox* antennaControl,
               QRadioButton* antenna1, QRadioButton* antenna2);

    int PowerPosition(PowerOf whose) const override;
    void ShowPowerLevel(PowerOf whose, int level) override;
    QString VideoLevelText() const override;
    QString FrequencyText() const override;
    void ShowVideoStatus(ui::LedPicture status) override;
    bool MultiSubscriber() const override;
    void EnableSubscriberChoice(bool enabled) override;
    int CheckedSubscriber() const override;
    bool CheckFirstSubscriber() override;
    bool AntennaControl() const override;
    void EnableAntennaChoice(bool enabled) override;
    bool CheckFirstAntenna() override;

    QSlider* TrackBarPowBase;
    QSlider* TrackBarPowSlave;
    QLineEdit* Edit1; // base power level
    QLineEdit* Edit2; // subscriber power level
    QComboBox* CBoxLevelVideo;
    QComboBox* CBFreqVid;
    ui::PictureButton* SB_Video_Status;
    QCheckBox* CheckBox_Multi_ABN;
    std::array<QRadioButton*, 8> subscriberButtons; // RB_ABN_1..8
    QCheckBox* CheckBox_Remoute_ANT;
    QRadioButton* RB_ANT1;
    QRadioButton* RB_ANT2;
};

} // namespace app
