#pragma once
// The main window: base station column, telemetry and video link, the exchange log, the
// channel-plan column, two state lines and the status bar. The window holds its controls and
// their wiring; what the handlers do lives in the behaviour classes they call.

#include "ui/LabeledEdit.h"
#include "ui/LedPictures.h"
#include "ui/LogPane.h"
#include "ui/PictureButton.h"
#include "ui/SpeedButton.h"
#include "ui/StatusPanels.h"

#include "app/BaseConnectionView.h"
#include "app/PollView.h"

#include "channels/FrequencyEdit.h"

#include "console/Console.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <array>

namespace app {

class TForm1 : public QMainWindow, public PollView, public BaseConnectionView {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate.
    TForm1(orv::Console& console, ui::LedPictures& pictures);

    // Height of the client area below the menu: log pane, columns, state lines, status bar.
    static constexpr int kClientHeight = 591;

    orv::Console& console;
    orv::Dialogs& dialogs;
    ui::LedPictures& pictures;

    // FormCreate ran to its end (it stops at a picture that cannot be read).
    bool Created() const { return created_; }

    // Status bar panels 0 and 1 as they read without a base station.
    void ShowBaseNotConnected() override;
    // The base gone: its button released with the red indicator, the panels without a base,
    // the video indicators lost.
    void ShowBaseLost();
    // What the base link announced: the base button's indicator and the status bar.
    void ShowBaseLink(orv::BaseLink::Change change);
    // The video link lost: status red, power grey.
    void ShowVideoLost();

    // What the status poll shows (PollView).
    int CheckedRate() const override;
    void ShowStateReply(const QString& reply) override;
    void ShowState(const StateReading& state) override;
    void ShowQuality(const QualityReading& quality) override;
    void ShowStreams(orv::BitReport mus, orv::BitReport aus) override;
    void ShowSubscriber(const SubscriberTelemetry& telemetry) override;
    void ShowBaseTemperature(std::optional<int> temperature) override;
    void ShowVoltages(const QString& text) override;
    void ShowTickSummary(const QString& text) override;
    void ShowBaseIndicator(bool connected) override;
    void ShowTransmitIndicator(bool lit) override;

    // What the base connection shows and reads (BaseConnectionView).
    bool BaseButtonPressed() const override;
    void SetBaseButtonPressed(bool pressed) override;
    void ShowConnectionProgress(int value) override;
    void StopPollTimer() override;
    void StartPollTimer() override;
    void EnablePowerControls(bool enabled) override;
    void ShowBasePower(int level) override;
    void ShowSubscriberPower(int level) override;
    void ShowRate(int button) override;
    void ShowSerialNumber(const QString& serial) override;
    void ShowFirmware(const QString& firmware) override;
    void ShowFrequencyLimits(const FrequencyLimits& limits) override;
    void EnableVideoControls(bool enabled) override;
    void ShowActiveSubscriber(int number) override;

    std::array<QRadioButton*, 8> SubscriberButtons() const;        // RB_ABN_1..8
    std::array<QRadioButton*, 8> ProgramSubscriberButtons() const; // RB_PRG_ABN_1..8

    // Menu
    QMenuBar* MainMenu1;
    QAction* N5;
    QAction* N6;
    QAction* N7;
    // Opens the telemetry plot (Ctrl+G); app/Windows.cpp connects it.
    QAction* NTelemetryPlot = nullptr; // none in a build without the plot's window
    // The command post's settings; none in a build without the publisher.
    QAction* NCommandPost = nullptr;
    QAction* NRememberPorts; // checkable, kept in the settings
    QAction* NAutoReconnect; // checkable, kept in the settings
    QAction* NOpenLogs;      // the session record's folder in the file manager

    // Left column: base station
    QFrame* Panel1;
    QLabel* Panel4;
    ui::PictureButton* SBStatusBase;
    ui::SpeedButton* SBRFOnBase;
    ui::SpeedButton* SBRFOffBase;
    ui::PictureButton* SBStatusPower;
    QLabel* Label25;
    QLabel* Label1;
    QLabel* Label2;
    QSlider* TrackBarPowBase;
    QSlider* TrackBarPowSlave;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLabel* Label17;
    QRadioButton* RB_Rate1;
    QRadioButton* RB_Rate2;
    QRadioButton* RB_Rate3;
    QCheckBox* CheckBox_Multi_ABN;
    QGroupBox* RadioGroup1;
    QRadioButton* RB_ABN_1;
    QRadioButton* RB_ABN_2;
    QRadioButton* RB_ABN_3;
    QRadioButton* RB_ABN_4;
    QRadioButton* RB_ABN_5;
    QRadioButton* RB_ABN_6;
    QRadioButton* RB_ABN_7;
    QRadioButton* RB_ABN_8;
    QCheckBox* CheckBox_Remoute_ANT;
    QRadioButton* RB_ANT1;
    QRadioButton* RB_ANT2;
    QLabel* Label22;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QPushButton* Button3;
    QCheckBox* CheckBox5;

    // Second column: telemetry and video link
    QFrame* Panel13;
    QFrame* Panel10;
    QLabel* Label6;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLineEdit* Edit6;
    QLineEdit* Edit4;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLineEdit* Edit5;
    QLineEdit* Edit7;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label16;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QFrame* Panel7;
    ui::PictureButton* SB_Video_Status;
    QLabel* Label18;
    QCheckBox* CheckBoxMUS;
    QCheckBox* CheckBoxAUS;
    QLabel* Label19;
    QComboBox* CBFreqVid;
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton6;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QLabel* Label20;
    QComboBox* ComboBox1;
    ui::SpeedButton* SpeedButton7;
    ui::SpeedButton* SpeedButton8;
    ui::PictureButton* SB_Video_Power;
    QLabel* Label21;
    QComboBox* CBoxLevelVideo;
    ui::SpeedButton* SButtonSettVideo;
    QRadioButton* RButtonHDMI;
    QRadioButton* RButtonCVBS;
    QRadioButton* RButtonAuto;

    // Centre: the exchange log
    ui::LogPane* RichEdit1;

    // Right column: channel plan and subscriber binding
    QFrame* Panel6;
    QFrame* Panel3;
    QFrame* Panel5;
    ui::SpeedButton* SpeedButton1;
    QLabel* Label7;
    QLabel* Label3;
    ui::LabeledEdit* LabEdFreqMinServ;
    ui::LabeledEdit* LabEdFreqMaxServ;
    QLabel* Label4;
    ui::LabeledEdit* LabEdFreqMinWork;
    ui::LabeledEdit* LabEdFreqMaxWork;
    QCheckBox* CheckBox1;
    ui::SpeedButton* SBSaveFromBase;
    QCheckBox* CheckBox2;
    QProgressBar* ProgressBar1;
    ui::SpeedButton* SpeedButton5;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SBCreateFreq;
    ui::SpeedButton* SBSaveFromSlave;
    QCheckBox* CheckBox_PRG_Multi_ABN;
    QGroupBox* RadioGroup3;
    QRadioButton* RB_PRG_ABN_1;
    QRadioButton* RB_PRG_ABN_2;
    QRadioButton* RB_PRG_ABN_3;
    QRadioButton* RB_PRG_ABN_4;
    QRadioButton* RB_PRG_ABN_5;
    QRadioButton* RB_PRG_ABN_6;
    QRadioButton* RB_PRG_ABN_7;
    QRadioButton* RB_PRG_ABN_8;
    QLabel* Label5;
    QLineEdit* EditLineID;
    QLineEdit* EditLineIDHex;
    QPushButton* Button1;
    QPushButton* Button2;

    // Bottom
    QLineEdit* EditSTATE;
    QLineEdit* EditSTATE2;
    ui::StatusPanels* StatusBar1;
    // At the status bar's end, each shown only while a lost device may be connected again with
    // one click: the base station, the extended window's subscriber and demodulator.
    QPushButton* ReconnectOffer;
    QPushButton* SubscriberReconnectOffer;
    QPushButton* DemodulatorReconnectOffer;

    // Exclusive groups of radio buttons
    QButtonGroup* RateGroup;
    QButtonGroup* SubscriberGroup;
    QButtonGroup* AntennaGroup;
    QButtonGroup* LedGroup;
    QButtonGroup* ProgramSubscriberGroup;
    QButtonGroup* VideoInputGroup;

    QTimer* TimerReadStatus;
    QTimer* TimerChangeFreq;
    QTimer* Timer1;

signals:
    // The main window was closed: the program ends.
    void Closed();

    // What the operator asks for; app/Windows.cpp hands each request to the behaviour that
    // serves it.
    // Base station connection: the base button was clicked (its new down state says which).
    void BaseButtonClicked();
    // Radio link controls
    void RfOnRequested();
    void RfOffRequested();
    void BasePowerMoved();       // on every position change, from code too
    void SubscriberPowerMoved(); // likewise
    void RateChosen(int button); // 1..3
    void MultiSubscriberToggled();
    void SubscriberChosen();
    void AntennaControlToggled();
    void AntennaChosen(int antenna); // 1, 2
    void LedsChosen(int mode);       // 0 on, 1 off
    // Channel plan, programming and binding
    void GenerationRequested();
    void ProgrammingRequested();
    void BindingRequested();
    void BindingMultiSubscriberToggled();
    void BindingNumberChosen();
    void TablesReadRequested();
    void ChannelLevelsRequested();
    // The four frequency edits of the channel plan
    void FrequencyEdited(channels::FrequencyEdit edit);
    void FrequencyKeyPressed(QChar& key);
    void FrequencyKeyDown(channels::FrequencyEdit edit, int key);
    void FrequencyEditLeft(channels::FrequencyEdit edit);
    // Video link
    void EditorRequested();
    void FrequencyChangeRequested();
    void TransmitterOnRequested();
    void TransmitterOffRequested();
    void VideoLevelChosen();
    void VideoInputChosen();
    void ChangePeriodChosen();
    // Other windows
    void ProfileRequested();
    void TerminalRequested();
    void AboutRequested();
    void ExtendedRequested();
    // The session record: the "Logfile" box was checked or unchecked.
    void LogfileToggled(bool on);
    // Reconnecting a lost device: an offer in the status bar was taken, the automatic mode
    // switched.
    void ReconnectOfferTaken();
    void SubscriberReconnectOfferTaken();
    void DemodulatorReconnectOfferTaken();
    void AutomaticReconnectionToggled(bool on);

public slots:
    void FormCreate();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    QWidget* BuildBaseColumn();
    QWidget* BuildTelemetryColumn();
    QWidget* BuildVideoPanel();
    QWidget* BuildChannelColumn();
    void BuildTimers();
    void ConnectHandlers();
    void ConnectEdit(ui::LabeledEdit* edit, channels::FrequencyEdit which);

    bool created_ = false;
};

} // namespace app
