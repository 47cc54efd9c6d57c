// Which event of which control raises which request of the main window.

#include "app/TForm1.h"

#include "ui/WindowHandlers.h"

namespace app {

namespace {

using channels::FrequencyEdit;

// A radio button raises its request when it becomes checked, by the operator or by code.
template <typename Request> void OnChecked(QRadioButton* button, TForm1* form, Request request) {
    // toggled also fires for the button that loses its check. Going from RB_Rate1 to RB_Rate2
    // toggles both, and the test lets just RateChosen(2) through.
    ui::ConnectWhileWhole(button, &QRadioButton::toggled, form, [request](bool checked) {
        if (checked)
            request();
    });
}

// A check box raises its request whenever it toggles.
template <typename Request> void OnToggled(QCheckBox* box, TForm1* form, Request request) {
    // The new state is dropped, so whatever serves the request has to read the box itself.
    ui::ConnectWhileWhole(box, &QCheckBox::toggled, form, [request](bool) { request(); });
}

// clicked is emitted for a click but not for setChecked(), so SetBaseButtonPressed() can change
// the base button without raising BaseButtonClicked.
template <typename Request> void OnClicked(QAbstractButton* button, TForm1* form, Request request) {
    ui::ConnectWhileWhole(button, &QAbstractButton::clicked, form, [request](bool) { request(); });
}

// A drop-down list raises its request only when the operator picks an item.
template <typename Request> void OnPicked(QComboBox* combo, TForm1* form, Request request) {
    // activated stays silent when code sets the index, so EnableVideoControls() can go back to the
    // first level without raising VideoLevelChosen.
    ui::ConnectWhileWhole(combo, &QComboBox::activated, form, [request](int) { request(); });
}

} // namespace

// Lets the four frequency fields share one set of signals, with which telling them apart except
// for a key press. textChanged also fires when code sets a new text, as ShowFrequencyLimits()
// does.
void TForm1::ConnectEdit(ui::LabeledEdit* edit, FrequencyEdit which) {
    ui::LineEdit* line = edit->Edit();
    ui::ConnectWhileWhole(line, &QLineEdit::textChanged, this,
                          [this, which](const QString&) { emit FrequencyEdited(which); });
    // The character goes on by reference, so what serves the request can change it in place and
    // the edit sees the change. That takes a direct connection, which runs before emit returns.
    ui::ConnectWhileWhole(line, &ui::LineEdit::KeyPress, this,
                          [this](QChar& key) { emit FrequencyKeyPressed(key); });
    ui::ConnectWhileWhole(line, &ui::LineEdit::KeyDown, this,
                          [this, which](int key) { emit FrequencyKeyDown(which, key); });
    ui::ConnectWhileWhole(line, &ui::LineEdit::Exited, this,
                          [this, which] { emit FrequencyEditLeft(which); });
}

// Here the controls just raise requests; what a request does is decided where its signal is
// connected, in Windows::ServeMainWindow() and the Windows methods beside it.
void TForm1::ConnectHandlers() {
    ui::ConnectWhileWhole(N5, &QAction::triggered, this,
                          [this](bool) { emit TerminalRequested(); });
    ui::ConnectWhileWhole(N6, &QAction::triggered, this, [this](bool) { emit AboutRequested(); });
    ui::ConnectWhileWhole(N7, &QAction::triggered, this,
                          [this](bool) { emit ExtendedRequested(); });

    // The latching button's request is served with its new down state.
    OnClicked(SBStatusBase, this, [this] { emit BaseButtonClicked(); });
    OnClicked(SBRFOnBase, this, [this] { emit RfOnRequested(); });
    OnClicked(SBRFOffBase, this, [this] { emit RfOffRequested(); });
    // A track bar raises its request on every position change, from code too.
    ui::ConnectWhileWhole(TrackBarPowBase, &QSlider::valueChanged, this,
                          [this](int) { emit BasePowerMoved(); });
    ui::ConnectWhileWhole(TrackBarPowSlave, &QSlider::valueChanged, this,
                          [this](int) { emit SubscriberPowerMoved(); });
    // These numbers must match those of ShowRate() and CheckedRate(). When ShowRate() checks
    // another button, the request is raised too.
    OnChecked(RB_Rate1, this, [this] { emit RateChosen(1); });
    OnChecked(RB_Rate2, this, [this] { emit RateChosen(2); });
    OnChecked(RB_Rate3, this, [this] { emit RateChosen(3); });
    OnToggled(CheckBox_Multi_ABN, this, [this] { emit MultiSubscriberToggled(); });
    // The buttons share one request with no number, so its server has to find the checked button.
    for (QRadioButton* button : SubscriberButtons())
        OnChecked(button, this, [this] { emit SubscriberChosen(); });
    OnToggled(CheckBox_Remoute_ANT, this, [this] { emit AntennaControlToggled(); });
    OnChecked(RB_ANT1, this, [this] { emit AntennaChosen(1); });
    OnChecked(RB_ANT2, this, [this] { emit AntennaChosen(2); });
    // The LED modes count from 0, unlike rates and antennas, and match the ledMode values
    // ShowSubscriber() reads: 0 for RadioButton1 and 1 for RadioButton2.
    OnChecked(RadioButton1, this, [this] { emit LedsChosen(0); });
    OnChecked(RadioButton2, this, [this] { emit LedsChosen(1); });
    OnClicked(Button3, this, [this] { emit ProfileRequested(); });
    // The new state goes along with the signal, because the session record is started or stopped
    // by it.
    ui::ConnectWhileWhole(CheckBox5, &QCheckBox::toggled, this,
                          [this](bool on) { emit LogfileToggled(on); });

    OnClicked(SB_Video_Status, this, [this] { emit FrequencyChangeRequested(); });
    OnClicked(SpeedButton3, this, [this] { emit EditorRequested(); });
    OnClicked(SpeedButton6, this, [this] { emit FrequencyChangeRequested(); });
    OnPicked(ComboBox1, this, [this] { emit ChangePeriodChosen(); });
    OnClicked(SpeedButton7, this, [this] { emit TransmitterOnRequested(); });
    OnClicked(SpeedButton8, this, [this] { emit TransmitterOffRequested(); });
    OnPicked(CBoxLevelVideo, this, [this] { emit VideoLevelChosen(); });
    OnClicked(SButtonSettVideo, this, [this] { emit ExtendedRequested(); });
    // A poll that finds another input checks its button and so raises this request as well.
    for (QRadioButton* input : {RButtonHDMI, RButtonCVBS, RButtonAuto})
        OnChecked(input, this, [this] { emit VideoInputChosen(); });

    ConnectEdit(LabEdFreqMinServ, FrequencyEdit::MinServ);
    ConnectEdit(LabEdFreqMaxServ, FrequencyEdit::MaxServ);
    ConnectEdit(LabEdFreqMinWork, FrequencyEdit::MinWork);
    ConnectEdit(LabEdFreqMaxWork, FrequencyEdit::MaxWork);
    OnClicked(SBSaveFromBase, this, [this] { emit ProgrammingRequested(); });
    OnClicked(SBCreateFreq, this, [this] { emit GenerationRequested(); });
    OnClicked(SBSaveFromSlave, this, [this] { emit BindingRequested(); });
    OnToggled(CheckBox_PRG_Multi_ABN, this, [this] { emit BindingMultiSubscriberToggled(); });
    for (QRadioButton* button : ProgramSubscriberButtons())
        OnChecked(button, this, [this] { emit BindingNumberChosen(); });
    OnClicked(ReconnectOffer, this, [this] { emit ReconnectOfferTaken(); });
    OnClicked(SubscriberReconnectOffer, this, [this] { emit SubscriberReconnectOfferTaken(); });
    OnClicked(DemodulatorReconnectOffer, this, [this] { emit DemodulatorReconnectOfferTaken(); });
    OnClicked(Button1, this, [this] { emit TablesReadRequested(); });
    OnClicked(Button2, this, [this] { emit ChannelLevelsRequested(); });
}

} // namespace app
