/*
 * Builds the extended parameters window from fixed coordinates and passes its events to three
 * column objects: base, subscriber and demodulator. The widgets come first, then a view for each
 * column that works on those widgets, then the columns that use the views, and the signal handlers
 * are connected last. A click handler reads the widgets, hands plain values to its column and lets
 * ui::Guarded deal with errors through the console's dialogs. Opening takes two confirmations and
 * a journal line, while closing drops both directly connected devices and hides the window, which
 * stays alive for the next opening.
 */
#include "extended/TForm5.h"

#include "files/LeftoverTemporaries.h"

#include "ui/FormControls.h"
#include "ui/Guarded.h"
#include "ui/WindowHandlers.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>

namespace extended {

namespace {

// The width is fixed so that the three panels together fill the client width exactly.
QFrame* ColumnPanel(QWidget* parent, const QString& name, int width) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(width);
    return panel;
}

// A framed area placed by hand at the left edge of its column. The controls inside are positioned
// relative to the block, so moving a block moves its contents with it.
QFrame* Block(QWidget* parent, const QString& name, int top, int width, int height) {
    auto* block = new QFrame(parent);
    block->setObjectName(name);
    block->setFrameShape(QFrame::StyledPanel);
    block->setGeometry(0, top, width, height);
    return block;
}

// Only the position is set here, so the label keeps the size it was made with. As with the other
// helpers, the parent widget owns the result.
QLabel* Label(QWidget* parent, const char* name, const QString& text, int left, int top,
              ui::TextStyle style = {}) {
    QLabel* label = ui::MakeLabel(parent, QString::fromLatin1(name), text, style);
    label->move(left, top);
    return label;
}

// Every edit made here is 21 pixels high, the same as the drop-down lists, so a row of mixed
// controls lines up.
QLineEdit* Edit(QWidget* parent, const char* name, const QString& text, int left, int top,
                int width) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, top, width, 21);
    return edit;
}

QComboBox* List(QWidget* parent, const char* name, const QStringList& items, int left, int top,
                int width) {
    QComboBox* list = ui::MakeDropDown(parent, QString::fromLatin1(name), items);
    list->setGeometry(left, top, width, 21);
    return list;
}

// The caption is what the operator sees; the name only becomes the Qt object name.
ui::SpeedButton* Button(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
    ui::SpeedButton* button = ui::MakeSpeedButton(parent, QString::fromLatin1(name), caption);
    button->setGeometry(left, top, width, height);
    return button;
}

// The order matters as much as the texts: the subscriber's speed is sent and shown by index into
// this list. Inserting or moving an item would change the meaning of every index after it. The
// base and subscriber columns both use it.
QStringList UartItems() {
    return {QStringLiteral("9600  "), QStringLiteral("19200"), QStringLiteral("38400"),
            QStringLiteral("57600"), QStringLiteral("115200")};
}

// Takes the index and the text together, the index for the device command and the text for the
// journal.
UartChoice ChosenSpeed(const QComboBox& list) {
    return {list.currentIndex(), list.currentText()};
}

constexpr ui::TextStyle kTitle{true, false, 10};
constexpr ui::TextStyle kWarning{true, true, 8};
// Shared by the apply buttons of Panel5 and Panel6. Both blocks start at 128, so both buttons sit
// at 128 + 270 = 398 within their columns and stay level.
constexpr int kApplyTop = 270;

} // namespace

// The journal is moved into the member at once, and the columns are later given that member and
// not the parameter. The console and the status poll timer are only referred to, so they must
// outlive the window.
TForm5::TForm5(const ui::LedPictures& pictures, orv::Console& console, QTimer& statusPoll,
               ActionJournal journal, QWidget* parent)
    : QWidget(parent, Qt::Window), console_(console), journal_(std::move(journal)) {
    // The window is made at start-up: what an interrupted rewrite of the journal left beside
    // it goes now.
    files::RemoveLeftoverTemporaries(journal_.Path());
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Додаткові параметри радіолінії"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    // 153 + 186 + 175 = 514, the fixed window width set below; changing one panel means changing
    // that number too.
    Panel1 = ColumnPanel(this, QStringLiteral("Panel1"), 153);
    Panel2 = ColumnPanel(this, QStringLiteral("Panel2"), 186);
    Panel3 = ColumnPanel(this, QStringLiteral("Panel3"), 175);
    columns->addWidget(Panel1);
    columns->addWidget(Panel2);
    columns->addWidget(Panel3);

    BuildBaseColumn();
    BuildSubscriberColumn(pictures);
    BuildDemodulatorColumn(pictures);

    // The client area is fixed; the window cannot be resized.
    setFixedSize(514, 531);

    // The views are built on the finished widgets, and each column gets a reference to its view,
    // so this order cannot be turned round.
    baseView_ = std::make_unique<TForm5BaseView>(*this);
    subscriberView_ = std::make_unique<TForm5SubscriberView>(*this);
    demodulatorView_ = std::make_unique<TForm5DemodulatorView>(*this);
    base_ = std::make_unique<BaseColumn>(console_, journal_, *baseView_);
    subscriber_ =
        std::make_unique<SubscriberColumn>(console_, journal_, *subscriberView_, statusPoll);
    demodulator_ =
        std::make_unique<DemodulatorColumn>(console_, journal_, *demodulatorView_, statusPoll);
    // Connected last because the handlers use the column objects. The starting texts and list
    // items set while building therefore run no handler.
    ConnectHandlers();
}

// Defined here, where the column and view types held by the smart pointers are complete.
TForm5::~TForm5() = default;

// Places its controls directly on Panel1, without the inner blocks the other two columns have.
void TForm5::BuildBaseColumn() {
    Label1 = Label(Panel1, "Label1", QStringLiteral("База"), 34, 5, kTitle);
    LabEdSKP = ui::MakeLabeledEdit(Panel1, QStringLiteral("LabEdSKP"),
                                   QStringLiteral("Кількість каналів утримув."), QString());
    // The label sits above the edit's designed place.
    LabEdSKP->setGeometry(8, 22, 135, 39);
    Label17 = Label(Panel1, "Label17", QStringLiteral("Швиткість порта UART1"), 8, 67);
    CBoxUART1_M = List(Panel1, "CBoxUART1_M", UartItems(), 8, 86, 135);
    // Item 3 is 57600. It is only a starting choice, not a value read from the base.
    CBoxUART1_M->setCurrentIndex(3);
    LabEd3 = ui::MakeLabeledEdit(Panel1, QStringLiteral("LabEd3"),
                                 QStringLiteral("Швиткість порта UART1"), QString());
    LabEd3->setGeometry(8, 321, 121, 39);
    // Made and placed but kept hidden; the visible speed choice of this column is CBoxUART1_M.
    LabEd3->setVisible(false);
    SpeedButton1 = Button(Panel1, "SpeedButton1", QStringLiteral("Застосувати"), 8, 488, 135, 33);
}

// Three areas from top to bottom: the connection in Panel4, the modulator settings in Panel5, and
// the UART1 speed directly on Panel2. Panel5 starts at 128, where Panel4 ends, and itself ends at
// 438, just above the speed label at 445.
void TForm5::BuildSubscriberColumn(const ui::LedPictures& pictures) {
    Panel4 = Block(Panel2, QStringLiteral("Panel4"), 0, 184, 128);
    // Starts with the red picture, since no device is connected when the window is made.
    SBStatusSlave =
        ui::MakePictureButton(Panel4, pictures, QStringLiteral("SBStatusSlave"), true,
                              ui::LedPicture::LedRed, QStringLiteral("Підключити абонента"));
    SBStatusSlave->move(5, 11);
    Label8 = Label(Panel4, "Label8", QStringLiteral("Абонент №"), 40, 5, kTitle);
    // The same text as the caption the column restores on a drop, so a disconnected column looks
    // as it did at the start.
    Label22 = Label(Panel4, "Label22", QStringLiteral("Версія ПЗ - "), 48, 27);
    Label10 = Label(Panel4, "Label10", QStringLiteral("COM-Port №"), 5, 47);
    // Empty until a scan fills it. Connect and Disconnect pass its current text along, and with an
    // empty text the column opens and closes nothing.
    CBComUnit2 = List(Panel4, "CBComUnit2", {}, 5, 66, 63);
    SBConnectUnit2 = Button(Panel4, "SBConnectUnit2", QStringLiteral("Connect"), 74, 64, 105, 23);
    SBScanUnit2 = Button(Panel4, "SBScanUnit2", QStringLiteral("Scan"), 5, 93, 63, 23);
    SBDisconnectUnit2 =
        Button(Panel4, "SBDisconnectUnit2", QStringLiteral("Disconnect"), 74, 93, 105, 23);

    Panel5 = Block(Panel2, QStringLiteral("Panel5"), 128, 184, 310);
    Label9 = Label(Panel5, "Label9", QStringLiteral("Параметри"), 41, 6, kTitle);
    Label11 = Label(Panel5, "Label11", QStringLiteral("модулятора COFDM"), 18, 19, kTitle);
    Label5 = Label(Panel5, "Label5", QStringLiteral("BW, kHz"), 5, 43);
    // This and the gain below are starting texts, replaced by the modem's own values once a
    // settings read reaches them.
    Edit2 = Edit(Panel5, "Edit2", QStringLiteral("8000"), 74, 41, 98);
    Label6 = Label(Panel5, "Label6", QStringLiteral("Gain, dB"), 5, 71);
    Edit3 = Edit(Panel5, "Edit3", QStringLiteral("80"), 74, 68, 98);
    Label2 = Label(Panel5, "Label2", QStringLiteral("GI"), 6, 95);
    // The indices of this list and of the two below go to the modem as they are and are set from
    // its replies, so the item order is part of the protocol with it.
    ComboBox1 = List(Panel5, "ComboBox1",
                     {QStringLiteral("1/32"), QStringLiteral("1/16"), QStringLiteral("1/8"),
                      QStringLiteral("1/4")},
                     105, 95, 65);
    Label3 = Label(Panel5, "Label3", QStringLiteral("CR"), 6, 125);
    ComboBox2 = List(Panel5, "ComboBox2",
                     {QStringLiteral("1/2"), QStringLiteral("2 /3"), QStringLiteral("3/4"),
                      QStringLiteral("5/6"), QStringLiteral("7/8")},
                     105, 122, 65);
    Label4 = Label(Panel5, "Label4", QStringLiteral("Constellation"), 6, 152);
    ComboBox3 = List(Panel5, "ComboBox3",
                     {QStringLiteral("QPSK"), QStringLiteral("QAM16"), QStringLiteral("QAM64")},
                     105, 149, 65);
    Label7 = Label(Panel5, "Label7", QStringLiteral("Bitrate, MBps"), 5, 179);
    // A starting text that stays until the first recalculation. Being read-only stops typing but
    // not the updates made from code.
    Edit4 = Edit(Panel5, "Edit4", QStringLiteral("6.03"), 75, 176, 98);
    Edit4->setReadOnly(true);
    // One warning split over four labels, 15 pixels apart, because the text is placed line by
    // line.
    Label23 =
        Label(Panel5, "Label23", QStringLiteral("Увага!!! При зміні параметрів"), 5, 205, kWarning);
    Label24 = Label(Panel5, "Label24", QStringLiteral("модуляції необхідно"), 5, 220, kWarning);
    Label25 = Label(Panel5, "Label25", QStringLiteral("вимкнути та ввімкнути"), 5, 235, kWarning);
    Label26 = Label(Panel5, "Label26", QStringLiteral("живлення демодулятора."), 5, 250, kWarning);
    SpeedButton4 =
        Button(Panel5, "SpeedButton4", QStringLiteral("Застосувати"), 5, kApplyTop, 170, 33);

    Label18 = Label(Panel2, "Label18", QStringLiteral("Швиткість порта UART1"), 10, 445);
    CBoxUART1_S = List(Panel2, "CBoxUART1_S", UartItems(), 10, 460, 170);
    CBoxUART1_S->setCurrentIndex(3);
    SpeedButton2 = Button(Panel2, "SpeedButton2", QStringLiteral("Застосувати"), 6, 488, 174, 33);
}

// Repeats the layout of the subscriber column: the connection block above, the settings block at
// 128, and the password controls directly on Panel3 below them.
void TForm5::BuildDemodulatorColumn(const ui::LedPictures& pictures) {
    Panel10 = Block(Panel3, QStringLiteral("Panel10"), 0, 173, 128);
    SBStatusUnit3 =
        ui::MakePictureButton(Panel10, pictures, QStringLiteral("SBStatusUnit3"), true,
                              ui::LedPicture::LedRed, QStringLiteral("Підключити демодулятор"));
    SBStatusUnit3->move(5, 11);
    Label19 = Label(Panel10, "Label19", QStringLiteral("Демодулятор"), 41, 5, kTitle);
    Label20 = Label(Panel10, "Label20", QStringLiteral("COFDM"), 50, 20, kTitle);
    Label21 = Label(Panel10, "Label21", QStringLiteral("COM-Port №"), 5, 47);
    CBComUnit3 = List(Panel10, "CBComUnit3", {}, 5, 66, 63);
    SBConnectUnit3 = Button(Panel10, "SBConnectUnit3", QStringLiteral("Connect"), 74, 65, 87, 23);
    SBScanUnit3 = Button(Panel10, "SBScanUnit3", QStringLiteral("Scan"), 5, 93, 63, 23);
    SBDisconnectUnit3 =
        Button(Panel10, "SBDisconnectUnit3", QStringLiteral("Disconnect"), 74, 94, 87, 23);

    Panel6 = Block(Panel3, QStringLiteral("Panel6"), 128, 173, 310);
    Label12 = Label(Panel6, "Label12", QStringLiteral("Freq, MHz"), 8, 22);
    Edit6 = Edit(Panel6, "Edit6", QStringLiteral("445"), 62, 17, 98);
    Label13 = Label(Panel6, "Label13", QStringLiteral("BW, kHz"), 10, 46);
    Edit5 = Edit(Panel6, "Edit5", QStringLiteral("8000"), 62, 44, 98);
    Label14 = Label(Panel6, "Label14", QStringLiteral("Video Out"), 8, 71);
    ComboBox4 =
        List(Panel6, "ComboBox4", {QStringLiteral("PAL"), QStringLiteral("NTSC")}, 66, 71, 94);
    Label16 = Label(Panel6, "Label16", QStringLiteral("IP"), 10, 100);
    // Only displays the address read from the demodulator; it is not among the values passed on by
    // the apply button.
    Edit1 = Edit(Panel6, "Edit1", QString(), 26, 98, 135);
    Edit1->setReadOnly(true);
    SpeedButton3 =
        Button(Panel6, "SpeedButton3", QStringLiteral("Застосувати"), 5, kApplyTop, 163, 33);

    Label15 = Label(Panel3, "Label15", QStringLiteral("Пароль"), 6, 446);
    // Six digits, never shown: each typed digit appears as a masking character.
    MaskEdit1 = Edit(Panel3, "MaskEdit1", QString(), 6, 460, 118);
    MaskEdit1->setEchoMode(QLineEdit::Password);
    MaskEdit1->setMaxLength(6);
    // An empty edit also shows six asterisks, so they do not mean that a password has been typed.
    MaskEdit1->setPlaceholderText(QStringLiteral("******"));
    // Accepts zero to six digits, so that the text is valid while it is being typed. The text
    // passed to SetPassword can thus be shorter than six digits, or empty. The edit owns the
    // validator.
    MaskEdit1->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,6}")), MaskEdit1));
    SpeedButton5 =
        Button(Panel3, "SpeedButton5", QStringLiteral("Встановити пароль"), 6, 488, 163, 33);
}

// The speed lists, the video list and the gain and frequency edits have no handler here: their
// values are read when an apply button is clicked.
void TForm5::ConnectHandlers() {
    // Shortens the connections below; each handler is a member function without arguments, so the
    // checked state carried by the signal is not passed on.
    const auto clicked = [this](QAbstractButton* button, void (TForm5::*handler)()) {
        ui::ConnectHandler(button, &QAbstractButton::clicked, this, handler);
    };
    clicked(SpeedButton1, &TForm5::SpeedButton1Click);
    // The latching buttons' handlers read their new down state.
    clicked(SBStatusSlave, &TForm5::SBStatusSlaveClick);
    clicked(SBScanUnit2, &TForm5::SBScanUnit2Click);
    clicked(SBConnectUnit2, &TForm5::SBConnectUnit2Click);
    clicked(SBDisconnectUnit2, &TForm5::SBDisconnectUnit2Click);
    clicked(SpeedButton2, &TForm5::SpeedButton2Click);
    clicked(SpeedButton4, &TForm5::SpeedButton4Click);
    // The bandwidth's change handler runs on every change, from code too; the lists' only on
    // the operator's pick.
    ui::ConnectHandler(Edit2, &QLineEdit::textChanged, this, &TForm5::Edit2Change);
    // These three lists and the bandwidth are all the bitrate depends on. The signal used is sent
    // when the operator picks an item and not when code sets one, so values read from the modem
    // cause no recalculation one list at a time.
    for (QComboBox* list : {ComboBox1, ComboBox2, ComboBox3})
        ui::ConnectHandler(list, &QComboBox::activated, this, &TForm5::ComboBox1Change);
    clicked(SBStatusUnit3, &TForm5::SBStatusUnit3Click);
    clicked(SBScanUnit3, &TForm5::SBScanUnit3Click);
    clicked(SBConnectUnit3, &TForm5::SBConnectUnit3Click);
    clicked(SBDisconnectUnit3, &TForm5::SBDisconnectUnit3Click);
    clicked(SpeedButton3, &TForm5::SpeedButton3Click);
    clicked(SpeedButton5, &TForm5::SpeedButton5Click);
}

// The questions, the journal write and the placing run under one guard, so an error in any of them
// is dealt with here and does not reach the caller.
void TForm5::Open(const QWidget& mainWindow) {
    ui::Guarded(console_.dialogs, [&] { OpenBeside(mainWindow); });
}

// Both questions must be answered yes. A no to either returns before the journal line, so only
// real openings are recorded.
void TForm5::OpenBeside(const QWidget& mainWindow) {
    const QString title = QStringLiteral("Попередження!");
    if (!console_.dialogs.AskYesNoTitled(
            title, QStringLiteral("Зміна цих параметрів може призвести до втрати "
                                  "працездатності радіолінії. Ви впевнені що хочете зайти до "
                                  "цього меню?")))
        return;
    if (!console_.dialogs.AskYesNoTitled(title, QStringLiteral("Ви впевнені?!!")))
        return;
    // A journal that cannot be written stops here: the window does not open.
    journal_.Write(QStringLiteral("\topen menu"));
    // Shown first so that its frame is known; then placed right beside the main window.
    show();
    // Uses left plus width because QRect's right() is one pixel less. With the main frame at (100,
    // 50), 800 by 600, and this window's frame 560 high, the window goes to x = 900 and y = 50 +
    // 300 - 280 = 70, centred on the main window's height.
    const QRect main = mainWindow.frameGeometry();
    move(main.left() + main.width(), main.top() + main.height() / 2 - frameGeometry().height() / 2);
}

void TForm5::ShowSkp(int skp) {
    base_->ShowSkp(skp);
}

void TForm5::ShowUartSpeed(const QString& uartSpeedText) {
    base_->ShowUartSpeed(uartSpeedText);
}

// Sets the pictures alone, straight through the views; whether the buttons are down or up does not
// change.
void TForm5::ShowConnectionIndicators(bool subscriberConnected, bool demodulatorConnected) {
    subscriberView_->ShowIndicator(subscriberConnected);
    demodulatorView_->ShowIndicator(demodulatorConnected);
}

// Unlike the indicator update above, this also raises the connection button.
void TForm5::ShowSubscriberLost() {
    subscriber_->ShowLost();
}

// A copy of the widgets' present state, shared by the bitrate calculation and the apply. Since it
// holds values and no widgets, a job on another thread can keep it.
ModulatorChoice TForm5::Modulator() const {
    return {
        .gainDb = Edit3->text(),
        .bandwidthKHz = Edit2->text(),
        .guardInterval = ComboBox1->currentIndex(),
        .codeRate = ComboBox2->currentIndex(),
        .constellation = ComboBox3->currentIndex(),
        .guardIntervalText = ComboBox1->currentText(),
        .codeRateText = ComboBox2->currentText(),
        .constellationText = ComboBox3->currentText(),
    };
}

void TForm5::SpeedButton1Click() {
    // The widgets are read inside the guarded function too, as in the other click handlers, so the
    // whole action is covered.
    ui::Guarded(console_.dialogs, [&] {
        base_->Apply({LabEdSKP->text(), ChosenSpeed(*CBoxUART1_M)});
    });
}

// The latching button toggles before its click handler runs, so isChecked tells what the operator
// has just asked for: down to connect, up to drop.
void TForm5::SBStatusSlaveClick() {
    ui::Guarded(console_.dialogs,
                [&] { subscriber_->StatusButtonClick(SBStatusSlave->isChecked()); });
}

void TForm5::SBScanUnit2Click() {
    ui::Guarded(console_.dialogs, [&] { subscriber_->ScanClick(); });
}

void TForm5::SBConnectUnit2Click() {
    ui::Guarded(console_.dialogs, [&] { subscriber_->ConnectClick(CBComUnit2->currentText()); });
}

void TForm5::SBDisconnectUnit2Click() {
    ui::Guarded(console_.dialogs, [&] { subscriber_->DisconnectClick(CBComUnit2->currentText()); });
    // Outside the guard, so it is sent after every click, including one whose disconnect ended in
    // an error or found no port chosen.
    emit SubscriberReleased();
}

void TForm5::SpeedButton2Click() {
    ui::Guarded(console_.dialogs, [&] { subscriber_->ApplyUart(ChosenSpeed(*CBoxUART1_S)); });
}

void TForm5::SpeedButton4Click() {
    ui::Guarded(console_.dialogs, [&] { subscriber_->ApplyModulator(Modulator()); });
}

// Runs for each typed character and also when a settings read changes the text, so the bitrate
// follows both. Half-typed values pass through here as well.
void TForm5::Edit2Change() {
    ui::Guarded(console_.dialogs, [&] { subscriber_->UpdateBitrate(Modulator()); });
}

void TForm5::ComboBox1Change() {
    ui::Guarded(console_.dialogs, [&] { subscriber_->UpdateBitrate(Modulator()); });
}

void TForm5::SBStatusUnit3Click() {
    ui::Guarded(console_.dialogs,
                [&] { demodulator_->StatusButtonClick(SBStatusUnit3->isChecked()); });
}

void TForm5::SBScanUnit3Click() {
    ui::Guarded(console_.dialogs, [&] { demodulator_->ScanClick(); });
}

void TForm5::SBConnectUnit3Click() {
    ui::Guarded(console_.dialogs, [&] { demodulator_->ConnectClick(CBComUnit3->currentText()); });
}

void TForm5::SBDisconnectUnit3Click() {
    ui::Guarded(console_.dialogs,
                [&] { demodulator_->DisconnectClick(CBComUnit3->currentText()); });
    // Sent whatever the disconnect came to, as for the subscriber.
    emit DemodulatorReleased();
}

void TForm5::SpeedButton3Click() {
    ui::Guarded(console_.dialogs, [&] {
        // The values go in by position: frequency, bandwidth, then the index and the text of the
        // video standard. All but the index are passed as text.
        demodulator_->ApplyReceiveSettings(
            {Edit6->text(), Edit5->text(), ComboBox4->currentIndex(), ComboBox4->currentText()});
    });
}

void TForm5::SpeedButton5Click() {
    ui::Guarded(console_.dialogs, [&] { demodulator_->SetPassword(MaskEdit1->text()); });
}

// The log is cleared once, before both drops, so the lines of each remain readable afterwards. A
// column without a connection is passed over by its Drop, and the closing is journalled either
// way. An error skips the remaining steps of the guarded block, but both signals are still sent.
void TForm5::FormCloseQuery() {
    ui::Guarded(console_.dialogs, [&] {
        console_.log.ClearLog();
        subscriber_->Drop();
        demodulator_->Drop();
        journal_.Write(QStringLiteral("\tclose menu"));
    });
    emit SubscriberReleased();
    emit DemodulatorReleased();
}

// The window may always close; it is hidden, not destroyed.
void TForm5::closeEvent(QCloseEvent* event) {
    // Runs before the event is accepted and returns nothing, so it cannot hold the window open.
    FormCloseQuery();
    event->accept();
}

} // namespace extended
