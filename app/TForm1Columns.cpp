// Layout of the main window's columns: the controls in their designed order and states.

#include "app/TForm1.h"
#include "ui/FormControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace app {

namespace {

// Every panel gets its object name here. A width of 0, the default, leaves the width to the
// surrounding layout; a positive one fixes it, as with the 179 pixels of Panel1. The parent owns
// the panel.
QFrame* MakePanel(QWidget* parent, const QString& name, int width = 0) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    if (width > 0)
        panel->setFixedWidth(width);
    return panel;
}

// Constructing the layout with `panel` installs it as that panel's layout. A widget takes only
// one, so this is called once per panel, and further rows go into the returned layout.
QVBoxLayout* Column(QWidget* panel, int margin = 4) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(2);
    return layout;
}

// The row is built without a parent, so the caller has to add it to another layout, which then
// owns it. The list order is the order on screen from left to right.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

// Two labels with the edits under them, side by side.
QGridLayout* Pairs(QWidget* leftLabel, QWidget* rightLabel, QWidget* leftEdit, QWidget* rightEdit) {
    // Parentless like Row's layout: it has to be added to the panel's layout. Row 0 takes the
    // labels and row 1 the edits, so each label stands above the edit passed in the same position.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    grid->addWidget(leftLabel, 0, 0);
    grid->addWidget(rightLabel, 0, 1);
    grid->addWidget(leftEdit, 1, 0);
    grid->addWidget(rightEdit, 1, 1);
    return grid;
}

// Radio buttons under one parent exclude each other by default, so without groups the rate,
// antenna and LED buttons, which all sit directly on Panel1, would share a single choice. Each
// QButtonGroup makes its own buttons a separate exclusive set. The group belongs to `owner`; the
// buttons stay with their parent widget.
QButtonGroup* Group(QObject* owner, std::initializer_list<QRadioButton*> buttons) {
    auto* group = new QButtonGroup(owner);
    // Ids follow the list order from 0: for the rates, RB_Rate1 gets 0 and RB_Rate3 gets 2.
    // Reordering a list therefore changes the ids of its buttons.
    int id = 0;
    for (QRadioButton* button : buttons)
        group->addButton(button, id++);
    return group;
}

// A frame "Абонент №" with radio buttons 1..8 in two rows of four.
QGroupBox* SubscriberFrame(QWidget* parent, const QString& name, const QString& prefix,
                           std::array<QRadioButton*, 8>& buttons) {
    auto* frame = new QGroupBox(QStringLiteral("Абонент №"), parent);
    frame->setObjectName(name);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(1);
    // Slot i holds button number i + 1. For i = 5 with the prefix "RB_ABN_" the button is named
    // RB_ABN_6, captioned "6", and placed in row 5 / 4 = 1, column 5 % 4 = 1, the second place of
    // the lower row.
    for (int i = 0; i < 8; ++i) {
        buttons[static_cast<size_t>(i)] =
            ui::MakeRadio(frame, prefix + QString::number(i + 1), QString::number(i + 1));
        grid->addWidget(buttons[static_cast<size_t>(i)], i / 4, i % 4);
    }
    return frame;
}

} // namespace

// Creates Panel1 first, since it is the parent of the controls below, then adds them from top to
// bottom. The RB_ members stay unset until this has run, so code that reads them, such as
// SubscriberButtons(), has to come later. The caller places the returned panel in the window.
QWidget* TForm1::BuildBaseColumn() {
    Panel1 = MakePanel(this, QStringLiteral("Panel1"), 179);
    QVBoxLayout* column = Column(Panel1);

    Panel4 =
        ui::MakeLabel(Panel1, QStringLiteral("Panel4"), QStringLiteral("База"), {true, false, 10});
    Panel4->setFixedHeight(40);
    Panel4->setAlignment(Qt::AlignCenter);
    Panel4->setFrameShape(QFrame::Panel);
    Panel4->setFrameShadow(QFrame::Raised);
    column->addWidget(Panel4);

    // Transmission and power
    SBStatusBase = ui::MakePictureButton(Panel1, pictures, QStringLiteral("SBStatusBase"), true,
                                         ui::LedPicture::LedRed, QStringLiteral("Підключити базу"));
    SBRFOnBase = ui::MakeSpeedButton(Panel1, QStringLiteral("SBRFOnBase"), QStringLiteral("RF On"));
    SBRFOffBase =
        ui::MakeSpeedButton(Panel1, QStringLiteral("SBRFOffBase"), QStringLiteral("RF Off"));
    SBStatusPower = ui::MakePictureButton(Panel1, pictures, QStringLiteral("SBStatusPower"), false,
                                          ui::LedPicture::LedGray);
    // Keys of the main actions: they click the button, as the mouse does.
    SBStatusBase->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    SBRFOnBase->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // Differs from the RF On key only by Shift. The two sequences must stay distinct: Qt treats
    // the same sequence on two enabled buttons as ambiguous and does not simply click one of them.
    SBRFOffBase->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    column->addLayout(Row({SBStatusBase, SBRFOnBase, SBRFOffBase, SBStatusPower}));

    Label25 =
        ui::MakeLabel(Panel1, QStringLiteral("Label25"), QStringLiteral("Рівень сигналу"), {true});
    column->addWidget(Label25, 0, Qt::AlignHCenter);
    Label1 = ui::MakeLabel(Panel1, QStringLiteral("Label1"), QStringLiteral("База"));
    Label2 = ui::MakeLabel(Panel1, QStringLiteral("Label2"), QStringLiteral("Абонент"));
    TrackBarPowBase = ui::MakeTrackBar(Panel1, QStringLiteral("TrackBarPowBase"), 7);
    TrackBarPowSlave = ui::MakeTrackBar(Panel1, QStringLiteral("TrackBarPowSlave"), 7);
    // Disabling the sliders stops the mouse and the keyboard only. A setValue from code still
    // moves a disabled slider and still emits its value change.
    TrackBarPowBase->setEnabled(false);
    TrackBarPowSlave->setEnabled(false);
    TrackBarPowBase->setFixedHeight(90);
    TrackBarPowSlave->setFixedHeight(90);
    Edit1 = ui::MakeReadOnlyEdit(Panel1, QStringLiteral("Edit1"), QStringLiteral("0"));
    Edit2 = ui::MakeReadOnlyEdit(Panel1, QStringLiteral("Edit2"), QStringLiteral("0"));
    // Column 0 is the base and column 1 the subscriber, through heading, slider and value. Label,
    // slider and edit of one side have to keep the same column, or a level would stand under the
    // other side's heading.
    auto* power = new QGridLayout;
    power->setVerticalSpacing(1);
    power->addWidget(Label1, 0, 0, Qt::AlignHCenter);
    power->addWidget(Label2, 0, 1, Qt::AlignHCenter);
    power->addWidget(TrackBarPowBase, 1, 0, Qt::AlignHCenter);
    power->addWidget(TrackBarPowSlave, 1, 1, Qt::AlignHCenter);
    power->addWidget(Edit1, 2, 0);
    power->addWidget(Edit2, 2, 1);
    column->addLayout(power);

    // Data rate
    Label17 = ui::MakeLabel(Panel1, QStringLiteral("Label17"),
                            QStringLiteral("Швидкість даних, кбіт/с"), {true});
    column->addWidget(Label17);
    RB_Rate1 = ui::MakeRadio(Panel1, QStringLiteral("RB_Rate1"), QStringLiteral("< 40"));
    RB_Rate2 = ui::MakeRadio(Panel1, QStringLiteral("RB_Rate2"), QStringLiteral("<30"));
    RB_Rate3 = ui::MakeRadio(Panel1, QStringLiteral("RB_Rate3"), QStringLiteral("<20"));
    // The group ids are 0..2, while the RateChosen signal counts the buttons 1..3. Code that takes
    // the number from the group has to add 1.
    RateGroup = Group(this, {RB_Rate1, RB_Rate2, RB_Rate3});
    // An exclusive group starts with nothing checked, and a click cannot clear it later. Checking
    // one button here means there is a chosen rate from the start.
    RB_Rate1->setChecked(true);
    column->addLayout(Row({RB_Rate1, RB_Rate2, RB_Rate3}));

    // Multi-subscriber
    CheckBox_Multi_ABN = ui::MakeCheckBox(Panel1, QStringLiteral("CheckBox_Multi_ABN"),
                                          QStringLiteral("Мультиабонент"), true);
    column->addWidget(CheckBox_Multi_ABN);
    // Only carries the pointers out of SubscriberFrame; the named members below keep them after
    // the array is gone.
    std::array<QRadioButton*, 8> subscribers{};
    RadioGroup1 = SubscriberFrame(Panel1, QStringLiteral("RadioGroup1"), QStringLiteral("RB_ABN_"),
                                  subscribers);
    // The slots are zero-based and the names one-based, so slot 5 becomes RB_ABN_6. The same order
    // goes into the group below, which gives RB_ABN_6 the id 5.
    RB_ABN_1 = subscribers[0];
    RB_ABN_2 = subscribers[1];
    RB_ABN_3 = subscribers[2];
    RB_ABN_4 = subscribers[3];
    RB_ABN_5 = subscribers[4];
    RB_ABN_6 = subscribers[5];
    RB_ABN_7 = subscribers[6];
    RB_ABN_8 = subscribers[7];
    SubscriberGroup = Group(
        this, {RB_ABN_1, RB_ABN_2, RB_ABN_3, RB_ABN_4, RB_ABN_5, RB_ABN_6, RB_ABN_7, RB_ABN_8});
    RB_ABN_1->setChecked(true);
    // All eight are disabled, the checked one included. Disabling does not clear the check, so
    // subscriber 1 remains the group's choice.
    for (QRadioButton* button : subscribers)
        button->setEnabled(false);
    column->addWidget(RadioGroup1);

    // Antennas
    CheckBox_Remoute_ANT = ui::MakeCheckBox(Panel1, QStringLiteral("CheckBox_Remoute_ANT"),
                                            QStringLiteral("Керування антенами"), true);
    // The antenna switch and both antenna buttons start disabled, yet RB_ANT1 stays checked.
    // AntennaGroup therefore reports id 0, while the AntennaChosen signal names the antennas 1 and
    // 2.
    CheckBox_Remoute_ANT->setEnabled(false);
    column->addWidget(CheckBox_Remoute_ANT);
    RB_ANT1 = ui::MakeRadio(Panel1, QStringLiteral("RB_ANT1"), QStringLiteral("АНТ1"));
    RB_ANT2 = ui::MakeRadio(Panel1, QStringLiteral("RB_ANT2"), QStringLiteral("АНТ2"));
    AntennaGroup = Group(this, {RB_ANT1, RB_ANT2});
    RB_ANT1->setChecked(true);
    RB_ANT1->setEnabled(false);
    RB_ANT2->setEnabled(false);
    column->addLayout(Row({RB_ANT1, RB_ANT2}));

    // Indicator LEDs, with the profile view's controls
    Label22 = ui::MakeLabel(Panel1, QStringLiteral("Label22"), QStringLiteral("Світлодіоди"));
    column->addWidget(Label22);
    RadioButton1 =
        ui::MakeRadio(Panel1, QStringLiteral("RadioButton1"), QStringLiteral("Ввімкнути"));
    RadioButton2 =
        ui::MakeRadio(Panel1, QStringLiteral("RadioButton2"), QStringLiteral("Вимкнути"));
    // Here the ids agree with the modes of the LedsChosen signal: RadioButton1 is 0, on, and
    // RadioButton2 is 1, off. Keep this order if the mode is taken from the id.
    LedGroup = Group(this, {RadioButton1, RadioButton2});
    RadioButton1->setChecked(true);
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    column->addLayout(Row({RadioButton1, RadioButton2}));
    Button3 = new QPushButton(QStringLiteral("View"), Panel1);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setEnabled(false);
    // The session record's switch (off unless the operator left it on in an earlier run).
    CheckBox5 = ui::MakeCheckBox(Panel1, QStringLiteral("CheckBox5"), QStringLiteral("Logfile"));
    column->addLayout(Row({Button3, CheckBox5}));
    // Takes up the spare height below the last row, so the controls stay packed at the top when
    // the window gives the column more room.
    column->addStretch(1);
    return Panel1;
}

// Panel13 is a bare carrier for two framed panels, telemetry above and video below. It has no
// margins of its own, because Panel10 and Panel7 each bring theirs.
QWidget* TForm1::BuildTelemetryColumn() {
    Panel13 = MakePanel(this, QStringLiteral("Panel13"), 166);
    QVBoxLayout* column = Column(Panel13, 0);

    Panel10 = MakePanel(Panel13, QStringLiteral("Panel10"));
    QVBoxLayout* telemetry = Column(Panel10);
    Label6 = ui::MakeLabel(Panel10, QStringLiteral("Label6"), QStringLiteral("Телеметрія"), {true});
    telemetry->addWidget(Label6, 0, Qt::AlignHCenter);

    Label8 =
        ui::MakeLabel(Panel10, QStringLiteral("Label8"), QStringLiteral("Потік"), {true, true});
    Label9 = ui::MakeLabel(Panel10, QStringLiteral("Label9"), QStringLiteral("АНТ1/АНТ2"));
    Label10 = ui::MakeLabel(Panel10, QStringLiteral("Label10"), QStringLiteral("АНТ3"));
    // The edit numbers do not follow the positions: Edit6 is the left field, under Label9, and
    // Edit4 the right one, under Label10. The order of the arguments to Pairs decides which value
    // the operator reads under which heading.
    Edit6 = ui::MakeReadOnlyEdit(Panel10, QStringLiteral("Edit6"), QStringLiteral("0"));
    Edit4 = ui::MakeReadOnlyEdit(Panel10, QStringLiteral("Edit4"), QStringLiteral("0"));
    telemetry->addWidget(Label8);
    telemetry->addLayout(Pairs(Label9, Label10, Edit6, Edit4));

    Label11 = ui::MakeLabel(Panel10, QStringLiteral("Label11"), QStringLiteral("Рівень сигналу"),
                            {true, true});
    Label12 = ui::MakeLabel(Panel10, QStringLiteral("Label12"), QStringLiteral("База"));
    Label13 = ui::MakeLabel(Panel10, QStringLiteral("Label13"), QStringLiteral("Абонент"));
    // Both signal fields start with a full reading, unit included, while the stream and
    // temperature fields start with a bare "0". These texts stand until a reading is written over
    // them.
    Edit5 = ui::MakeReadOnlyEdit(Panel10, QStringLiteral("Edit5"), QStringLiteral("-125 dBm"));
    Edit7 = ui::MakeReadOnlyEdit(Panel10, QStringLiteral("Edit7"), QStringLiteral("-125 dBm"));
    telemetry->addWidget(Label11);
    telemetry->addLayout(Pairs(Label12, Label13, Edit5, Edit7));

    Label14 = ui::MakeLabel(Panel10, QStringLiteral("Label14"), QStringLiteral("Температура"),
                            {true, true});
    Label15 = ui::MakeLabel(Panel10, QStringLiteral("Label15"), QStringLiteral("База"));
    Label16 = ui::MakeLabel(Panel10, QStringLiteral("Label16"), QStringLiteral("Абонент"));
    Edit8 = ui::MakeReadOnlyEdit(Panel10, QStringLiteral("Edit8"), QStringLiteral("0"));
    Edit9 = ui::MakeReadOnlyEdit(Panel10, QStringLiteral("Edit9"), QStringLiteral("0"));
    telemetry->addWidget(Label14);
    telemetry->addLayout(Pairs(Label15, Label16, Edit8, Edit9));
    column->addWidget(Panel10);

    // Has to come after Panel13 is created, because BuildVideoPanel uses it as the parent of
    // Panel7.
    column->addWidget(BuildVideoPanel());
    column->addStretch(1);
    return Panel13;
}

// Needs Panel13 to exist already and returns Panel7 for the caller to add to its layout. The level
// list, the settings button and the input choice start disabled; the frequency and RF controls are
// not disabled here.
QWidget* TForm1::BuildVideoPanel() {
    Panel7 = MakePanel(Panel13, QStringLiteral("Panel7"));
    QVBoxLayout* video = Column(Panel7);

    SB_Video_Status = ui::MakePictureButton(Panel7, pictures, QStringLiteral("SB_Video_Status"),
                                            false, ui::LedPicture::LedRed);
    Label18 =
        ui::MakeLabel(Panel7, QStringLiteral("Label18"), QStringLiteral("Відеолінія"), {true});
    CheckBoxMUS = ui::MakeCheckBox(Panel7, QStringLiteral("CheckBoxMUS"), QStringLiteral("M"));
    CheckBoxAUS = ui::MakeCheckBox(Panel7, QStringLiteral("CheckBoxAUS"), QStringLiteral("S"));
    // Disabled, so the operator cannot toggle the two boxes, while setChecked from code still
    // works. That makes them usable as indicators beside the status picture.
    CheckBoxMUS->setEnabled(false);
    CheckBoxAUS->setEnabled(false);
    video->addWidget(Label18, 0, Qt::AlignHCenter);
    auto* indicators = Row({SB_Video_Status, CheckBoxMUS, CheckBoxAUS});
    // Keeps the picture and the two boxes together at the left instead of spreading them over the
    // panel's width.
    indicators->addStretch(1);
    video->addLayout(indicators);

    Label19 =
        ui::MakeLabel(Panel7, QStringLiteral("Label19"), QStringLiteral("Робоча частота, МГц"));
    video->addWidget(Label19);
    // The arguments run from 1350 to 1800 in steps of 10, in MHz as the label above says. With
    // both ends included that makes 46 entries.
    CBFreqVid =
        ui::MakeDropDown(Panel7, QStringLiteral("CBFreqVid"), ui::NumberItems(1350, 1800, 10), 80);
    SpeedButton3 =
        ui::MakeSpeedButton(Panel7, QStringLiteral("SpeedButton3"), QStringLiteral("..."),
                            QStringLiteral("Редагувати таблицю частот..."));
    // Holds the "..." button at its natural size, so it does not widen into the space beside the
    // list.
    SpeedButton3->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    video->addLayout(Row({CBFreqVid, SpeedButton3}));
    SpeedButton6 = ui::MakeSpeedButton(Panel7, QStringLiteral("SpeedButton6"),
                                       QStringLiteral("Змінити частоту"));
    video->addWidget(SpeedButton6);
    CheckBox3 = ui::MakeCheckBox(Panel7, QStringLiteral("CheckBox3"), QStringLiteral("Випадково"));
    CheckBox3->setChecked(true);
    video->addWidget(CheckBox3);
    CheckBox4 = ui::MakeCheckBox(Panel7, QStringLiteral("CheckBox4"),
                                 QStringLiteral("Змінювати автоматично"));
    video->addWidget(CheckBox4);
    Label20 = ui::MakeLabel(Panel7, QStringLiteral("Label20"), QStringLiteral("Період, с"));
    // Periods from 10 to 50 in steps of 10, in seconds as Label20 says.
    ComboBox1 = ui::MakeDropDown(Panel7, QStringLiteral("ComboBox1"), ui::NumberItems(10, 50, 10));
    video->addLayout(Row({Label20, ComboBox1}));

    SpeedButton7 =
        ui::MakeSpeedButton(Panel7, QStringLiteral("SpeedButton7"), QStringLiteral("RF On"));
    SpeedButton8 =
        ui::MakeSpeedButton(Panel7, QStringLiteral("SpeedButton8"), QStringLiteral("RF Off"));
    SB_Video_Power = ui::MakePictureButton(Panel7, pictures, QStringLiteral("SB_Video_Power"),
                                           false, ui::LedPicture::LedGray);
    SB_Video_Power->setFixedSize(33, 30);
    video->addLayout(Row({SpeedButton7, SpeedButton8, SB_Video_Power}));

    Label21 =
        ui::MakeLabel(Panel7, QStringLiteral("Label21"), QStringLiteral("Рівень сигналу, дБ"));
    video->addWidget(Label21);
    // The list runs downwards, from 0 to -30 dB, so the step is negative as well. With both ends
    // included that makes 11 levels: 0, -3, -6 and on to -30.
    CBoxLevelVideo =
        ui::MakeDropDown(Panel7, QStringLiteral("CBoxLevelVideo"), ui::NumberItems(0, -30, -3), 40);
    CBoxLevelVideo->setEnabled(false);
    SButtonSettVideo = ui::MakeSpeedButton(Panel7, QStringLiteral("SButtonSettVideo"), QString(),
                                           QStringLiteral("Налаштування"));
    SButtonSettVideo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The icon comes from the window's current style, so the button needs no picture file; with
    // the empty caption, the hint is its only text.
    SButtonSettVideo->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    SButtonSettVideo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    SButtonSettVideo->setEnabled(false);
    video->addLayout(Row({CBoxLevelVideo, SButtonSettVideo}));

    RButtonHDMI = ui::MakeRadio(Panel7, QStringLiteral("RButtonHDMI"), QStringLiteral("HDMI"));
    RButtonCVBS = ui::MakeRadio(Panel7, QStringLiteral("RButtonCVBS"), QStringLiteral("CVBS"));
    RButtonAuto = ui::MakeRadio(Panel7, QStringLiteral("RButtonAuto"), QStringLiteral("Auto"));
    // Ids in list order: HDMI 0, CVBS 1, Auto 2.
    VideoInputGroup = Group(this, {RButtonHDMI, RButtonCVBS, RButtonAuto});
    RButtonHDMI->setChecked(true);
    // HDMI stays checked while disabled, so the group has a valid choice when the buttons are
    // enabled later.
    for (QRadioButton* button : {RButtonHDMI, RButtonCVBS, RButtonAuto})
        button->setEnabled(false);
    // The three inputs take the panel's whole width, without spacing.
    QHBoxLayout* inputs = Row({RButtonHDMI, RButtonCVBS, RButtonAuto});
    // Replaces the 4 pixels that Row sets. It affects this row alone, since each call of Row makes
    // a new layout.
    inputs->setSpacing(0);
    video->addLayout(inputs);
    return Panel7;
}

// Panel6 is the column and Panel3 the box inside it that carries the controls. Both have to exist
// before the inner layout is filled. The ID edits, progress bar and frequency edits are members
// that other code can reach only after this has run.
QWidget* TForm1::BuildChannelColumn() {
    Panel6 = MakePanel(this, QStringLiteral("Panel6"), 180);
    QVBoxLayout* outer = Column(Panel6, 2);
    Panel3 = MakePanel(Panel6, QStringLiteral("Panel3"));
    // Overrides the StyledPanel shape that MakePanel sets, which gives this panel a plain box
    // outline.
    Panel3->setFrameShape(QFrame::Box);
    outer->addWidget(Panel3);
    // The spare height goes below Panel3, so the box keeps the height of its contents instead of
    // growing with the window.
    outer->addStretch(1);
    QVBoxLayout* column = Column(Panel3);

    Panel5 = MakePanel(Panel3, QStringLiteral("Panel5"));
    // Built by hand because the title runs sideways, while Column would install a vertical layout;
    // Panel5 can hold only one.
    auto* title = new QHBoxLayout(Panel5);
    title->setContentsMargins(2, 2, 2, 2);
    SpeedButton1 =
        ui::MakeSpeedButton(Panel5, QStringLiteral("SpeedButton1"), QStringLiteral(">>"));
    SpeedButton1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Label7 = ui::MakeLabel(Panel5, QStringLiteral("Label7"), QStringLiteral("Частоти"), {true});
    title->addWidget(SpeedButton1);
    // The stretch of 1 gives the label the width left beside the ">>" button. The caption is
    // centred in that remainder, not in the whole panel.
    title->addWidget(Label7, 1, Qt::AlignHCenter);
    column->addWidget(Panel5);

    Label3 =
        ui::MakeLabel(Panel3, QStringLiteral("Label3"), QStringLiteral("Службові канали"), {true});
    column->addWidget(Label3);
    // The service and the working channels start with the same limits, 470 to 700 MHz. Each of the
    // four edits has its own FrequencyEdit value in the planner's handlers: MinServ, MaxServ,
    // MinWork and MaxWork.
    LabEdFreqMinServ = ui::MakeLabeledEdit(Panel3, QStringLiteral("LabEdFreqMinServ"),
                                           QStringLiteral("Fmin, МГц"), QStringLiteral("470"));
    LabEdFreqMaxServ = ui::MakeLabeledEdit(Panel3, QStringLiteral("LabEdFreqMaxServ"),
                                           QStringLiteral("Fmax, МГц"), QStringLiteral("700"));
    column->addLayout(Row({LabEdFreqMinServ, LabEdFreqMaxServ}));
    Label4 =
        ui::MakeLabel(Panel3, QStringLiteral("Label4"), QStringLiteral("Робочі канали"), {true});
    column->addWidget(Label4);
    LabEdFreqMinWork = ui::MakeLabeledEdit(Panel3, QStringLiteral("LabEdFreqMinWork"),
                                           QStringLiteral("Fmin, МГц"), QStringLiteral("470"));
    LabEdFreqMaxWork = ui::MakeLabeledEdit(Panel3, QStringLiteral("LabEdFreqMaxWork"),
                                           QStringLiteral("Fmax, МГц"), QStringLiteral("700"));
    column->addLayout(Row({LabEdFreqMinWork, LabEdFreqMaxWork}));

    CheckBox1 =
        ui::MakeCheckBox(Panel3, QStringLiteral("CheckBox1"), QStringLiteral("Розділити TX/RX"));
    column->addWidget(CheckBox1);
    SBSaveFromBase = ui::MakeSpeedButton(Panel3, QStringLiteral("SBSaveFromBase"),
                                         QStringLiteral("Запрограмувати базу"));
    column->addWidget(SBSaveFromBase);
    CheckBox2 = ui::MakeCheckBox(Panel3, QStringLiteral("CheckBox2"),
                                 QStringLiteral("Не оновлювати таблицю"));
    column->addWidget(CheckBox2);
    ProgressBar1 = new QProgressBar(Panel3);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Progress is counted in steps from 0 to 32, so a value of 8 fills a quarter of the bar.
    // QProgressBar ignores a setValue outside the range; a job with more steps has to change the
    // range first.
    ProgressBar1->setRange(0, 32);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(16);
    column->addWidget(ProgressBar1);

    SpeedButton5 = ui::MakeSpeedButton(Panel3, QStringLiteral("SpeedButton5"), QString(),
                                       QStringLiteral("Зберегти таблицю частот"));
    SpeedButton5->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SpeedButton5->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SpeedButton4 = ui::MakeSpeedButton(Panel3, QStringLiteral("SpeedButton4"), QString(),
                                       QStringLiteral("Відкрити таблицю частот"));
    SpeedButton4->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SpeedButton4->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    // With both icon buttons held at their natural size, SBCreateFreq gets the rest of the row.
    for (ui::SpeedButton* button : {SpeedButton5, SpeedButton4})
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The designed caption; start-up replaces it with the two-line one.
    SBCreateFreq =
        ui::MakeSpeedButton(Panel3, QStringLiteral("SBCreateFreq"), QStringLiteral("Сформировать"));
    // Reserves the height for the two-line caption now, so the rows below need not move when the
    // caption is replaced.
    SBCreateFreq->setMinimumHeight(36);
    column->addLayout(Row({SpeedButton5, SpeedButton4, SBCreateFreq}));

    SBSaveFromSlave = ui::MakeSpeedButton(Panel3, QStringLiteral("SBSaveFromSlave"),
                                          QStringLiteral("Прив'язати абонента"));
    column->addWidget(SBSaveFromSlave);
    CheckBox_PRG_Multi_ABN = ui::MakeCheckBox(Panel3, QStringLiteral("CheckBox_PRG_Multi_ABN"),
                                              QStringLiteral("Мультиабонент"));
    column->addWidget(CheckBox_PRG_Multi_ABN);
    // Same scheme as in the base column, slot 0 for subscriber 1. The other name prefix keeps the
    // object names of the two sets apart.
    std::array<QRadioButton*, 8> subscribers{};
    RadioGroup3 = SubscriberFrame(Panel3, QStringLiteral("RadioGroup3"),
                                  QStringLiteral("RB_PRG_ABN_"), subscribers);
    RB_PRG_ABN_1 = subscribers[0];
    RB_PRG_ABN_2 = subscribers[1];
    RB_PRG_ABN_3 = subscribers[2];
    RB_PRG_ABN_4 = subscribers[3];
    RB_PRG_ABN_5 = subscribers[4];
    RB_PRG_ABN_6 = subscribers[5];
    RB_PRG_ABN_7 = subscribers[6];
    RB_PRG_ABN_8 = subscribers[7];
    // A group of its own, separate from SubscriberGroup: choosing the number for binding leaves
    // the active subscriber in the base column as it is.
    ProgramSubscriberGroup = Group(this, {RB_PRG_ABN_1, RB_PRG_ABN_2, RB_PRG_ABN_3, RB_PRG_ABN_4,
                                          RB_PRG_ABN_5, RB_PRG_ABN_6, RB_PRG_ABN_7, RB_PRG_ABN_8});
    RB_PRG_ABN_1->setChecked(true);
    // The number buttons start disabled with 1 checked, so there is a number to read even before
    // the operator can choose one.
    for (QRadioButton* button : subscribers)
        button->setEnabled(false);
    column->addWidget(RadioGroup3);

    Label5 = ui::MakeLabel(Panel3, QStringLiteral("Label5"), QStringLiteral("Ідентифікатор"));
    column->addWidget(Label5);
    // The two fields show one identifier, in decimal and as eight hexadecimal digits, and start at
    // the same value. They have to be updated together: 255 on the left belongs with 000000FF on
    // the right.
    EditLineID = ui::MakeReadOnlyEdit(Panel3, QStringLiteral("EditLineID"), QStringLiteral("1"));
    EditLineIDHex =
        ui::MakeReadOnlyEdit(Panel3, QStringLiteral("EditLineIDHex"), QStringLiteral("00000001"));
    // Beyond being read-only, the fields are disabled: they take no focus, and their text cannot
    // be selected with the mouse.
    EditLineID->setEnabled(false);
    EditLineIDHex->setEnabled(false);
    column->addLayout(Row({EditLineID, EditLineIDHex}));

    Button1 = new QPushButton(QStringLiteral("Btn1"), Panel3);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Btn2"), Panel3);
    Button2->setObjectName(QStringLiteral("Button2"));
    // An explicit hide persists when the window is shown, and the layout gives hidden widgets no
    // space. The buttons still keep their place in the row, so setVisible(true) is enough to bring
    // them up.
    Button1->setVisible(false);
    Button2->setVisible(false);
    column->addLayout(Row({Button1, Button2}));
    return Panel6;
}

} // namespace app
