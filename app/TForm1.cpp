#include "app/TForm1.h"

#include "ui/Guarded.h"

#include "app/ReconnectSetting.h"

#include "console/RememberedPorts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QVBoxLayout>

namespace app {

namespace {

// A flat, underlined button at the status bar's end, read as a link; hidden until it offers.
QPushButton* OfferButton(QStatusBar& bar, const QString& name) {
    auto* offer = new QPushButton(&bar);
    offer->setObjectName(name);
    offer->setFlat(true);
    offer->setFocusPolicy(Qt::NoFocus);
    offer->setCursor(Qt::PointingHandCursor);
    QFont font = offer->font();
    font.setUnderline(true);
    offer->setFont(font);
    // Hidden explicitly, so that showing the window does not reveal the button along with the
    // other children.
    offer->hide();
    bar.addPermanentWidget(offer);
    return offer;
}

} // namespace

TForm1::TForm1(orv::Console& consoleState, ui::LedPictures& ledPictures)
    : console(consoleState), dialogs(consoleState.dialogs), pictures(ledPictures) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Orvenna_Desk"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    BuildMenu();

    auto* central = new QWidget(this);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(0);
    columns->addWidget(BuildBaseColumn());
    columns->addWidget(BuildTelemetryColumn());
    RichEdit1 = new ui::LogPane(console.log, central);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // The log pane has the only stretch in the row, so it takes the width gained when the window
    // grows.
    columns->addWidget(RichEdit1, 1);
    columns->addWidget(BuildChannelColumn());
    // Joining rows gives columns its parent widget, and the widgets added to it before then become
    // children of central.
    rows->addLayout(columns, 1);

    QFont stateFont(QStringLiteral("Tahoma"), 10);
    // The loop runs over the addresses of the two members, so each new line edit is stored in its
    // member.
    for (QLineEdit** line : {&EditSTATE, &EditSTATE2}) {
        *line = new QLineEdit(central);
        (*line)->setReadOnly(true);
        (*line)->setFixedHeight(24);
        (*line)->setFont(stateFont);
        rows->addWidget(*line);
    }
    EditSTATE->setObjectName(QStringLiteral("EditSTATE"));
    EditSTATE2->setObjectName(QStringLiteral("EditSTATE2"));
    setCentralWidget(central);

    StatusBar1 = new ui::StatusPanels(QStringLiteral("StatusBar1"), {180, 300, 200, 50}, this);
    setStatusBar(StatusBar1);
    ReconnectOffer = OfferButton(*StatusBar1, QStringLiteral("ReconnectOffer"));
    SubscriberReconnectOffer = OfferButton(*StatusBar1, QStringLiteral("SubscriberReconnectOffer"));
    DemodulatorReconnectOffer =
        OfferButton(*StatusBar1, QStringLiteral("DemodulatorReconnectOffer"));

    BuildTimers();

    // The client area below the menu is 921 × 591 at start; its height is fixed, the width
    // grows from 540 up. (Qt's window size leaves out the window manager's frame.)
    const int height = MainMenu1->sizeHint().height() + kClientHeight;
    // The menu's height is part of this sum because the menu bar lies inside the window's own
    // height; without it the client area would shrink by that much.
    setMinimumSize(540, height);
    setMaximumHeight(height);
    resize(921, height);
    move(10, 0);

    ConnectHandlers();
    FormCreate();
}

// The menus and their items carry mnemonics (Alt+Ф, Alt+Н, Alt+В, then the underlined
// letter); the captions read without the marker.
void TForm1::BuildMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = MainMenu1->addMenu(QStringLiteral("&Файл"));
    file->addAction(QStringLiteral("&Відкрити"));
    NOpenLogs = file->addAction(QStringLiteral("Відкрити теку &журналів"));
    NOpenLogs->setObjectName(QStringLiteral("NOpenLogs"));
    NOpenLogs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    QMenu* settings = MainMenu1->addMenu(QStringLiteral("&Налаштування"));
    N5 = settings->addAction(QStringLiteral("&Термінал..."));
    N5->setObjectName(QStringLiteral("N5"));
    N7 = settings->addAction(QStringLiteral("&Додаткові параметри радіолінії..."));
    N7->setObjectName(QStringLiteral("N7"));
#ifdef ORVENNA_TELEMETRY_PLOT
    NTelemetryPlot = settings->addAction(QStringLiteral("&Графік телеметрії..."));
    NTelemetryPlot->setObjectName(QStringLiteral("NTelemetryPlot"));
    NTelemetryPlot->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
#endif
#ifdef ORVENNA_COMMAND_POST
    NCommandPost = settings->addAction(QStringLiteral("&Командний пункт..."));
    NCommandPost->setObjectName(QStringLiteral("NCommandPost"));
#endif
    NRememberPorts = settings->addAction(QStringLiteral("&Запам'ятовувати порти пристроїв"));
    NRememberPorts->setObjectName(QStringLiteral("NRememberPorts"));
    NRememberPorts->setCheckable(true);
    // The stored choice is set before toggled is connected; the other way round, start-up could
    // write the setting back to itself.
    NRememberPorts->setChecked(orv::RememberingPorts());
    connect(NRememberPorts, &QAction::toggled, this, [](bool on) { orv::SetRememberingPorts(on); });
    NAutoReconnect = settings->addAction(QStringLiteral("&Перепідключати автоматично"));
    NAutoReconnect->setObjectName(QStringLiteral("NAutoReconnect"));
    NAutoReconnect->setCheckable(true);
    NAutoReconnect->setChecked(AutomaticReconnection());
    connect(NAutoReconnect, &QAction::toggled, this, [this](bool on) {
        // Stored before the signal goes out, so a receiver that reads the setting finds the new
        // value.
        SetAutomaticReconnection(on);
        emit AutomaticReconnectionToggled(on);
    });
    QMenu* about = MainMenu1->addMenu(QStringLiteral("&Відомості..."));
    N6 = about->addAction(QStringLiteral("&Відомості про додаток..."));
    N6->setObjectName(QStringLiteral("N6"));
}

void TForm1::BuildTimers() {
    // TimerReadStatus only gets its interval here and stays stopped until its start() is called;
    // the other two run from now on and first fire after 4 and 10 seconds.
    TimerReadStatus = new QTimer(this);
    TimerReadStatus->setObjectName(QStringLiteral("TimerReadStatus"));
    TimerReadStatus->setInterval(1000);
    TimerChangeFreq = new QTimer(this);
    TimerChangeFreq->setObjectName(QStringLiteral("TimerChangeFreq"));
    TimerChangeFreq->setInterval(4000);
    TimerChangeFreq->start();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10000);
    Timer1->start();
}

std::array<QRadioButton*, 8> TForm1::SubscriberButtons() const {
    // Index 0 holds RB_ABN_1 and index 7 RB_ABN_8. The pointers are copied at the call, so the
    // buttons must be built first.
    return {RB_ABN_1, RB_ABN_2, RB_ABN_3, RB_ABN_4, RB_ABN_5, RB_ABN_6, RB_ABN_7, RB_ABN_8};
}

std::array<QRadioButton*, 8> TForm1::ProgramSubscriberButtons() const {
    // Same order as SubscriberButtons, so one index picks the matching button in both.
    return {RB_PRG_ABN_1, RB_PRG_ABN_2, RB_PRG_ABN_3, RB_PRG_ABN_4,
            RB_PRG_ABN_5, RB_PRG_ABN_6, RB_PRG_ABN_7, RB_PRG_ABN_8};
}

void TForm1::ShowBaseNotConnected() {
    StatusBar1->SetPanelText(0, QStringLiteral("Базова станція не підключена"));
    StatusBar1->SetPanelText(1, QStringLiteral("Серійний номер -     Версія ПЗ - "));
}

// The full reset: unlike the Closed case below, it also clears the serial number panel and the
// video indicators.
void TForm1::ShowBaseLost() {
    SBStatusBase->SetPicture(ui::LedPicture::LedRed);
    SBStatusBase->setChecked(false);
    ShowBaseNotConnected();
    ShowVideoLost();
}

void TForm1::ShowBaseLink(orv::BaseLink::Change change) {
    using Change = orv::BaseLink::Change;
    // The cases differ in how much they touch. Identified changes the text alone; Opened also
    // turns the lamp green. Closed turns it red and releases the button but keeps the serial
    // number and version in panel 1, which Disconnected clears. Closed followed by Disconnected
    // thus leaves the same base display as ShowBaseLost, with the video lamps untouched.
    switch (change) {
    case Change::Identified:
        StatusBar1->SetPanelText(0, QStringLiteral("Базова станція підключена"));
        break;
    case Change::Opened:
        SBStatusBase->SetPicture(ui::LedPicture::LedGreen);
        StatusBar1->SetPanelText(0, QStringLiteral("Базова станція підключена"));
        break;
    case Change::Closed:
        SBStatusBase->SetPicture(ui::LedPicture::LedRed);
        StatusBar1->SetPanelText(0, QStringLiteral("Базова станція не підключена"));
        SBStatusBase->setChecked(false);
        break;
    case Change::Lost:
        ShowBaseLost();
        break;
    case Change::Disconnected:
        ShowBaseNotConnected();
        break;
    }
}

void TForm1::ShowVideoLost() {
    SB_Video_Status->SetPicture(ui::LedPicture::LedRed);
    SB_Video_Power->SetPicture(ui::LedPicture::LedGray);
}

void TForm1::FormCreate() {
    ui::Guarded(dialogs, [&] {
        // A picture that cannot be read ends start-up here: the indicators keep their
        // designed pictures and the status panels stay empty.
        pictures.Load();
        SBStatusBase->SetPicture(ui::LedPicture::LedRed);
        SB_Video_Status->SetPicture(ui::LedPicture::LedRed);
        SBStatusPower->SetPicture(ui::LedPicture::LedGray);
        SB_Video_Power->SetPicture(ui::LedPicture::LedGray);
        SBCreateFreq->setText(QStringLiteral("Сформувати\nтаблицю"));
        ShowBaseNotConnected();
        // Set last, so it becomes true only after each step above has succeeded.
        created_ = true;
    });
}

// Closing the main window ends the program; nothing is sent to the devices.
void TForm1::closeEvent(QCloseEvent* event) {
    // Accepted before the signal, so Closed reports a close already decided, and its receivers get
    // no event to refuse.
    event->accept();
    emit Closed();
}

} // namespace app
