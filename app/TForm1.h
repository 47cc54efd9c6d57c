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

#include "link/Console.h"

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

struct Windows;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate. The other windows are reached through windows
    // once they are created.
    explicit TForm1(Windows& windows);

    // Height of the client area below the menu: log pane, columns, state lines, status bar.
    static constexpr int kClientHeight = 591;

    Windows& windows;
    orv::Console& console;
    orv::Dialogs& dialogs;
    ui::LedPictures& pictures;

    // Status bar panels 0 and 1 as they read without a base station.
    void ShowBaseNotConnected();
    // The base gone: its button released with the red indicator, the panels without a base,
    // the video indicators lost.
    void ShowBaseLost();
    // The video link lost: status red, power grey.
    void ShowVideoLost();

    std::array<QRadioButton*, 8> SubscriberButtons() const;        // RB_ABN_1..8
    std::array<QRadioButton*, 8> ProgramSubscriberButtons() const; // RB_PRG_ABN_1..8

    // Menu
    QMenuBar* MainMenu1;
    QAction* N5;
    QAction* N6;
    QAction* N7;
    // Opens the telemetry plot (Ctrl+G); app/Windows.cpp connects it.
    QAction* NTelemetryPlot;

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

public slots:
    void FormCreate();

    // Base station connection
    void SBStatusBaseClick();
    // Radio link controls
    void SBRFOnBaseClick();
    void SBRFOffBaseClick();
    void TrackBarPowBaseChange();
    void TrackBarPowSlaveChange();
    void RB_Rate1Click();
    void RB_Rate2Click();
    void RB_Rate3Click();
    void CheckBox_Multi_ABNClick();
    void RB_ABN_1Click();
    void CheckBox_Remoute_ANTClick();
    void RB_ANT1Click();
    void RB_ANT2Click();
    void RadioButton1Click();
    void RadioButton2Click();
    // Status poll and video frequency timers
    void TimerReadStatusTimer();
    void TimerChangeFreqTimer();
    void Timer1Timer();
    // Channel plan, programming and binding
    void SpeedButton1Click();
    void SBCreateFreqClick();
    void SBSaveFromBaseClick();
    void SBSaveFromSlaveClick();
    void CheckBox_PRG_Multi_ABNClick();
    void RB_PRG_ABN_1Click();
    void Button1Click();
    void Button2Click();
    void LabEdFreqMinServChange();
    void LabEdFreqMinServKeyPress(QChar& key);
    void LabEdFreqMinServKeyDown(int key);
    void LabEdFreqMinServExit();
    void LabEdFreqMaxServChange();
    void LabEdFreqMaxServKeyPress(QChar& key);
    void LabEdFreqMaxServKeyDown(int key);
    void LabEdFreqMaxServExit();
    void LabEdFreqMinWorkChange();
    void LabEdFreqMinWorkKeyPress(QChar& key);
    void LabEdFreqMinWorkKeyDown(int key);
    void LabEdFreqMinWorkExit();
    void LabEdFreqMaxWorkChange();
    void LabEdFreqMaxWorkKeyPress(QChar& key);
    void LabEdFreqMaxWorkKeyDown(int key);
    void LabEdFreqMaxWorkExit();
    // Video link
    void SpeedButton3Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void CBoxLevelVideoClick();
    void RButtonHDMIClick();
    void ComboBox1Change();
    // Path profile
    void Button3Click();
    // Menu
    void N5Click();
    void N6Click();
    void N7Click();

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
    void ConnectEditHandlers(ui::LabeledEdit* edit, void (TForm1::*change)(),
                             void (TForm1::*keyPress)(QChar&), void (TForm1::*keyDown)(int),
                             void (TForm1::*exit)());
    // Places window w centred on this window (the halves truncated) and shows it, not modal.
    void ShowCentred(QWidget& w);
};

} // namespace app
