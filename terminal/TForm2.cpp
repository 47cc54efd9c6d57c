/*
 * Builds the service terminal window and turns its buttons and keys into calls on terminal_, which
 * does the port and exchange work. Each button handler passes the current text of a box, or the
 * port list, through ui::Guarded. A command makes a round trip: Send takes the text, and
 * CommandSent brings it back to history_ only if it went out. The event filter on the command box
 * reads that same history_ for Up and Down, and makes Return act as the Send button.
 */
#include "terminal/TForm2.h"

#include "ui/FormControls.h"
#include "ui/Guarded.h"
#include "ui/WindowHandlers.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace terminal {

namespace {

// Above the 53 entries of CommandEntries(), so this limit does not make the popup scroll.
constexpr int kVisibleCommands = 80;

} // namespace

// Built once on the first call and shared by reference afterwards. The rows of dashes are ordinary
// items that divide the groups, and a picked entry can be edited before it is sent.
const QStringList& TForm2::CommandEntries() {
    static const QStringList entries = {
        QStringLiteral("GET_TYPE"),
        QStringLiteral("GET_VERS"),
        QStringLiteral("GET_SER_NUMB"),
        QStringLiteral("GET_STATE"),
        QStringLiteral("-------------"),
        QStringLiteral("ON_WORK"),
        QStringLiteral("OFF_WORK"),
        QStringLiteral("SET_CNTRL:USB"),
        QStringLiteral("SET_CNTRL:MAN"),
        QStringLiteral("-------------"),
        QStringLiteral("GET_QVOL_PACK"),
        QStringLiteral("GET_TELEMETRY_BASE"),
        QStringLiteral("GET_TELEMETRY_ABN"),
        QStringLiteral("GET_RSSI:0"),
        QStringLiteral("------------"),
        QStringLiteral("GET_POW_MST"),
        QStringLiteral("GET_POW_ABN"),
        QStringLiteral("SET_POW_MST:0"),
        QStringLiteral("SET_POW_ABN:0"),
        QStringLiteral("------------"),
        QStringLiteral("GET_NUM_ABN"),
        QStringLiteral("SET_NUM_ABN:01"),
        QStringLiteral("------------"),
        QStringLiteral("GET_SKP"),
        QStringLiteral("SET_SKP:020"),
        QStringLiteral("GET_US:"),
        QStringLiteral("SET_US:57600"),
        QStringLiteral("GET_RATE"),
        QStringLiteral("SET_RATE:56"),
        QStringLiteral("SET_RATE:95"),
        QStringLiteral("SET_RATE:142"),
        QStringLiteral("------------"),
        QStringLiteral("PRG_ABN:01"),
        QStringLiteral("GET_PRG_ABN"),
        QStringLiteral("END_PRG_ABN"),
        QStringLiteral("SET_ID:1C1D1E1F"),
        QStringLiteral("------------"),
        QStringLiteral("GET_ANT"),
        QStringLiteral("SET_ANT:1"),
        QStringLiteral("SET_ANT:2"),
        QStringLiteral("SET_CNTRL_ANT:USB"),
        QStringLiteral("SET_CNTRL_ANT:MAN"),
        QStringLiteral("------------"),
        QStringLiteral("GET_TEMPER_THRESHOLD"),
        QStringLiteral("SET_TEMPER_THRESHOLD:xx"),
        QStringLiteral("------------"),
        QStringLiteral("VL_GET_FREQ"),
        QStringLiteral("VL_SET_FREQ:1400000"),
        QStringLiteral("VL_SET_TX_GAIN:0"),
        QStringLiteral("VL_SET_TX_GAIN:1"),
        QStringLiteral("------------"),
        QStringLiteral("SND_COMM:$01$01$00$xx"),
        QStringLiteral("ST_SND_COM"),
    };
    return entries;
}

// Members are initialised in the order the class declares them, so CBComUnit1 must be declared
// before ComPorts, which is built from it. terminal_ keeps a reference to console, so the console
// must outlive this window.
TForm2::TForm2(orv::Console& console, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      Label1(ui::MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("COM-Port №"))),
      CBComUnit1(ui::MakeDropDown(this, QStringLiteral("CBComUnit1"), {})), ComPorts(*CBComUnit1),
      SBConnectUnit1(
          ui::MakeSpeedButton(this, QStringLiteral("SBConnectUnit1"), QStringLiteral("Connect"))),
      SBScanUnit1(ui::MakeSpeedButton(this, QStringLiteral("SBScanUnit1"), QStringLiteral("Scan"))),
      SBDisconnectUnit1(ui::MakeSpeedButton(this, QStringLiteral("SBDisconnectUnit1"),
                                            QStringLiteral("Disconnect"))),
      Label4(ui::MakeLabel(this, QStringLiteral("Label4"), QStringLiteral("Command"))),
      CBCommandUnit1(new QComboBox(this)),
      SBSendUnit1(ui::MakeSpeedButton(this, QStringLiteral("SBSendUnit1"), QStringLiteral("Send"))),
      console_(console), terminal_(console) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Термінал"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(184, 174);

    // Free text or a pick from the list; what is typed never becomes an entry.
    CBCommandUnit1->setObjectName(QStringLiteral("CBCommandUnit1"));
    // Creates the box's line edit; until then lineEdit() returns null, so this must come before
    // the filter is installed on it.
    CBCommandUnit1->setEditable(true);
    CBCommandUnit1->setInsertPolicy(QComboBox::NoInsert);
    CBCommandUnit1->setMaxVisibleItems(kVisibleCommands);
    CBCommandUnit1->addItems(CommandEntries());
    CBCommandUnit1->setCurrentIndex(0);
    // The keys reach the box's edit when it has the focus, the box itself when sent to it.
    CBCommandUnit1->installEventFilter(this);
    CBCommandUnit1->lineEdit()->installEventFilter(this);

    // Fixed pixel positions without a layout: the right column ends at x = 170 (77 + 93, or 8 +
    // 162) and the Send button at y = 157, inside the 184 by 174 window. A longer caption or
    // larger font needs these numbers changed by hand.
    Label1->move(8, 7);
    CBComUnit1->setGeometry(8, 26, 63, 21);
    SBConnectUnit1->setGeometry(77, 26, 93, 22);
    SBScanUnit1->setGeometry(8, 53, 63, 22);
    SBDisconnectUnit1->setGeometry(77, 54, 92, 22);
    Label4->move(8, 90);
    CBCommandUnit1->setGeometry(8, 109, 162, 21);
    SBSendUnit1->setGeometry(8, 136, 162, 21);

    ui::ConnectHandler(SBConnectUnit1, &QAbstractButton::clicked, this,
                       &TForm2::SBConnectUnit1Click);
    ui::ConnectHandler(SBScanUnit1, &QAbstractButton::clicked, this, &TForm2::SBScanUnit1Click);
    ui::ConnectHandler(SBDisconnectUnit1, &QAbstractButton::clicked, this,
                       &TForm2::SBDisconnectUnit1Click);
    ui::ConnectHandler(SBSendUnit1, &QAbstractButton::clicked, this, &TForm2::SBSendUnit1Click);
    // A command is remembered once it has gone out.
    connect(&terminal_, &ServiceTerminal::CommandSent, this,
            [this](const QString& command) { history_.Add(command); });
}

// Text that is not a number makes Connect throw orv::ConversionError before it closes a port
// already held, so that connection stays.
void TForm2::SBConnectUnit1Click() {
    ui::Guarded(console_.dialogs, [&] { terminal_.Connect(CBComUnit1->currentText()); });
}

// The scan runs as a job of the base link, so the box may still show its old ports when this
// returns.
void TForm2::SBScanUnit1Click() {
    ui::Guarded(console_.dialogs, [&] { terminal_.Scan(ComPorts); });
}

void TForm2::SBDisconnectUnit1Click() {
    ui::Guarded(console_.dialogs, [&] { terminal_.Disconnect(); });
}

// The text goes as typed, and Send appends the line feed. Nothing is added to the history here, so
// a command tried with no base station connected is not remembered.
void TForm2::SBSendUnit1Click() {
    ui::Guarded(console_.dialogs, [&] { terminal_.Send(CBCommandUnit1->currentText()); });
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress ||
        (watched != CBCommandUnit1 && watched != CBCommandUnit1->lineEdit()))
        return QWidget::eventFilter(watched, event);
    // The cast relies on the KeyPress test above.
    const auto* key = static_cast<const QKeyEvent*>(event);
    // With a modifier (Alt+Down opens the list) the box keeps the key.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    // Keypad Enter gets this far because its KeypadModifier is masked out; Shift+Up does not.
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SBSendUnit1Click();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (history_.Commands().isEmpty())
            return false;
        // With B and A in the history, newest first, and "GET" typed, Up gives B, then A, then
        // nothing; Down gives B, then "GET". Older stores the typed text only on the first step,
        // so edits to a recalled command are lost on the next one.
        const std::optional<QString> text = key->key() == Qt::Key_Up
                                                ? history_.Older(CBCommandUnit1->currentText())
                                                : history_.Newer();
        if (text)
            CBCommandUnit1->setEditText(*text);
        // Taken even when the walk has no further step; otherwise the box would move through its
        // own entries. With an empty history the key is left to the box for just that.
        return true;
    }
    default:
        return false;
    }
}

} // namespace terminal
