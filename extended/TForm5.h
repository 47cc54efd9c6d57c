#pragma once
// The extended radio-link parameters window: base settings, the direct subscriber connection
// and the COFDM demodulator, in three columns. Closing it hides it and drops the two direct
// connections; every control keeps its value until the next opening.

#include "extended/ActionJournal.h"
#include "extended/BaseColumn.h"
#include "extended/DemodulatorColumn.h"
#include "extended/SubscriberColumn.h"
#include "extended/TForm5ColumnViews.h"

#include "ui/LabeledEdit.h"
#include "ui/LedPictures.h"
#include "ui/PictureButton.h"
#include "ui/SpeedButton.h"

#include "console/Console.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace extended {

class TForm5 : public QWidget {
    Q_OBJECT
public:
    // statusPoll: the main window's poll timer, stopped while a direct device is searched.
    TForm5(const ui::LedPictures& pictures, orv::Console& console, QTimer& statusPoll,
           ActionJournal journal = ActionJournal(), QWidget* parent = nullptr);
    ~TForm5() override;

    // Opening from the main window: two Yes/No warnings, the journal entry, then the window
    // shown right beside mainWindow, centred on it vertically. "No" in either writes nothing.
    void Open(const QWidget& mainWindow);

    const ActionJournal& Journal() const { return journal_; }
    // The two direct devices, for bringing them back after a loss.
    SubscriberColumn& Subscriber() { return *subscriber_; }
    DemodulatorColumn& Demodulator() { return *demodulator_; }

    // Base column
    QFrame* Panel1;
    QLabel* Label1;
    ui::LabeledEdit* LabEdSKP;
    QLabel* Label17;
    QComboBox* CBoxUART1_M;
    ui::LabeledEdit* LabEd3;
    ui::SpeedButton* SpeedButton1;

    // Subscriber column
    QFrame* Panel2;
    QFrame* Panel4;
    ui::PictureButton* SBStatusSlave;
    QLabel* Label8;
    QLabel* Label22;
    QLabel* Label10;
    QComboBox* CBComUnit2;
    ui::SpeedButton* SBConnectUnit2;
    ui::SpeedButton* SBScanUnit2;
    ui::SpeedButton* SBDisconnectUnit2;
    QFrame* Panel5;
    QLabel* Label9;
    QLabel* Label11;
    QLabel* Label5;
    QLineEdit* Edit2;
    QLabel* Label6;
    QLineEdit* Edit3;
    QLabel* Label2;
    QComboBox* ComboBox1;
    QLabel* Label3;
    QComboBox* ComboBox2;
    QLabel* Label4;
    QComboBox* ComboBox3;
    QLabel* Label7;
    QLineEdit* Edit4;
    QLabel* Label23;
    QLabel* Label24;
    QLabel* Label25;
    QLabel* Label26;
    ui::SpeedButton* SpeedButton4;
    QLabel* Label18;
    QComboBox* CBoxUART1_S;
    ui::SpeedButton* SpeedButton2;

    // Demodulator column
    QFrame* Panel3;
    QFrame* Panel10;
    ui::PictureButton* SBStatusUnit3;
    QLabel* Label19;
    QLabel* Label20;
    QLabel* Label21;
    QComboBox* CBComUnit3;
    ui::SpeedButton* SBConnectUnit3;
    ui::SpeedButton* SBScanUnit3;
    ui::SpeedButton* SBDisconnectUnit3;
    QFrame* Panel6;
    QLabel* Label12;
    QLineEdit* Edit6;
    QLabel* Label13;
    QLineEdit* Edit5;
    QLabel* Label14;
    QComboBox* ComboBox4;
    QLabel* Label16;
    QLineEdit* Edit1;
    ui::SpeedButton* SpeedButton3;
    QLabel* Label15;
    QLineEdit* MaskEdit1;
    ui::SpeedButton* SpeedButton5;

public slots:
    // What the base connection read: the SKP value and the UART1 speed text.
    void ShowSkp(int skp);
    void ShowUartSpeed(const QString& uartSpeedText);
    // The status poll's indicators of the two direct connections.
    void ShowConnectionIndicators(bool subscriberConnected, bool demodulatorConnected);
    // The status poll found the directly connected subscriber gone.
    void ShowSubscriberLost();

    void SpeedButton1Click();
    void SBStatusSlaveClick();
    void SBScanUnit2Click();
    void SBConnectUnit2Click();
    void SBDisconnectUnit2Click();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void Edit2Change();
    void ComboBox1Change();
    void SBStatusUnit3Click();
    void SBScanUnit3Click();
    void SBConnectUnit3Click();
    void SBDisconnectUnit3Click();
    void SpeedButton3Click();
    void SpeedButton5Click();
    void FormCloseQuery();

signals:
    // The operator let a direct device go: its Disconnect button, or the window closed.
    void SubscriberReleased();
    void DemodulatorReleased();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildBaseColumn();
    void BuildSubscriberColumn(const ui::LedPictures& pictures);
    void BuildDemodulatorColumn(const ui::LedPictures& pictures);
    void ConnectHandlers();
    void OpenBeside(const QWidget& mainWindow);
    // The modulator settings as the subscriber column's controls show them now.
    ModulatorChoice Modulator() const;

    orv::Console& console_;
    ActionJournal journal_;
    // Made once the controls are; they outlive the columns that show through them.
    std::unique_ptr<TForm5BaseView> baseView_;
    std::unique_ptr<TForm5SubscriberView> subscriberView_;
    std::unique_ptr<TForm5DemodulatorView> demodulatorView_;
    std::unique_ptr<BaseColumn> base_;
    std::unique_ptr<SubscriberColumn> subscriber_;
    std::unique_ptr<DemodulatorColumn> demodulator_;
};

} // namespace extended
