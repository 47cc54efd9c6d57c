// The editor window: its controls, their layout and which event runs which handler.

#include "video/TForm7.h"

#include "video/FrequencyLists.h"

#include "ui/FormControls.h"
#include "ui/WindowHandlers.h"

#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace video {

namespace {

QFrame* MakePanel(QWidget* parent, const QString& name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

// The window's labels: bold Tahoma of 13 pixels.
QFont LabelFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// A caption strip over a table.
QFrame* CaptionPanel(QWidget* parent, const QString& name, QLabel*& label, const QString& labelName,
                     const QString& text) {
    QFrame* panel = MakePanel(parent, name);
    label = ui::MakeLabel(panel, labelName, text);
    label->setFont(LabelFont());
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(label);
    return panel;
}

QVBoxLayout* Column(QWidget* parent) {
    auto* column = new QVBoxLayout(parent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

} // namespace

TForm7::TForm7(orv::Dialogs& dialogs, QComboBox& frequencyList, const QString& folder)
    : QWidget(nullptr, Qt::Tool), dialogs_(dialogs), frequencyList_(frequencyList) {
    const QDir base(folder.isEmpty() ? QDir::currentPath() : folder);
    workingListPath_ = base.absoluteFilePath(QString::fromLatin1(kWorkingListFile));
    forbiddenRangePath_ = base.absoluteFilePath(QString::fromLatin1(kForbiddenRangeFile));
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("Формування таблиці робочих частот відеолінії"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    Build();
    ConnectHandlers();
    FormCreate();
}

void TForm7::Build() {
    // Client area 404 × 841; the width is fixed, the height free.
    resize(404, 841);
    setMinimumWidth(404);
    setMaximumWidth(404);
    QVBoxLayout* window = Column(this);

    Panel1 = MakePanel(this, QStringLiteral("Panel1"));
    Panel1->setFixedHeight(97);
    Panel4 = CaptionPanel(Panel1, QStringLiteral("Panel4"), Label1, QStringLiteral("Label1"),
                          QStringLiteral("Параметри"));
    LabeledEdit1 = ui::MakeLabeledEdit(Panel1, QStringLiteral("LabeledEdit1"),
                                       QStringLiteral("Fmin, МГц"), QStringLiteral("1350"));
    LabeledEdit2 = ui::MakeLabeledEdit(Panel1, QStringLiteral("LabeledEdit2"),
                                       QStringLiteral("Fmax, МГц"), QStringLiteral("1800"));
    LabeledEdit3 = ui::MakeLabeledEdit(Panel1, QStringLiteral("LabeledEdit3"),
                                       QStringLiteral("dF, МГц"), QStringLiteral("10"));
    SpeedButton1 =
        ui::MakeSpeedButton(Panel1, QStringLiteral("SpeedButton1"), QStringLiteral("Формувати"));
    SpeedButton1->setFixedSize(142, 45);
    QVBoxLayout* top = Column(Panel1);
    top->addWidget(Panel4);
    auto* parameters = new QHBoxLayout;
    parameters->setContentsMargins(6, 4, 6, 4);
    for (ui::LabeledEdit* edit : {LabeledEdit1, LabeledEdit2, LabeledEdit3}) {
        edit->Label()->setFont(LabelFont());
        edit->setFixedWidth(80);
        parameters->addWidget(edit, 0, Qt::AlignBottom);
    }
    parameters->addStretch(1);
    parameters->addWidget(SpeedButton1, 0, Qt::AlignBottom);
    top->addLayout(parameters);
    window->addWidget(Panel1);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);

    Panel2 = MakePanel(Splitter1, QStringLiteral("Panel2"));
    Panel5 = CaptionPanel(Panel2, QStringLiteral("Panel5"), Label2, QStringLiteral("Label2"),
                          QStringLiteral("Таблиця діапазонів заборонених частот"));
    StringGrid1 = new ui::StringGrid(QStringLiteral("StringGrid1"), 2, 0, Panel2);
    QVBoxLayout* forbidden = Column(Panel2);
    forbidden->addWidget(Panel5);
    forbidden->addWidget(StringGrid1, 1);

    Panel3 = MakePanel(Splitter1, QStringLiteral("Panel3"));
    Panel6 = CaptionPanel(Panel3, QStringLiteral("Panel6"), Label3, QStringLiteral("Label3"),
                          QStringLiteral("Таблиця робочих частот (1520-1660МГц заборонено)"));
    StringGrid2 = new ui::StringGrid(QStringLiteral("StringGrid2"), 2, 1, Panel3);
    QVBoxLayout* working = Column(Panel3);
    working->addWidget(Panel6);
    working->addWidget(StringGrid2, 1);

    Splitter1->addWidget(Panel2);
    Splitter1->addWidget(Panel3);
    Splitter1->setSizes({242, 841 - 97 - 242 - 3});
    window->addWidget(Splitter1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("Видалити"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("Очистити"));
    N2->setObjectName(QStringLiteral("N2"));
    StringGrid1->SetPopupMenu(PopupMenu1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N3 = PopupMenu2->addAction(QStringLiteral("Видалити"));
    N3->setObjectName(QStringLiteral("N3"));
    N4 = PopupMenu2->addAction(QStringLiteral("Очистити"));
    N4->setObjectName(QStringLiteral("N4"));
    StringGrid2->SetPopupMenu(PopupMenu2);
}

void TForm7::ConnectEdit(ui::LabeledEdit* edit, void (TForm7::*change)(),
                         void (TForm7::*keyPress)(QChar&), void (TForm7::*keyDown)(int),
                         void (TForm7::*exit)()) {
    ui::LineEdit* line = edit->Edit();
    ui::ConnectHandler(line, &QLineEdit::textChanged, this, change);
    ui::ConnectHandler(line, &ui::LineEdit::KeyPress, this, keyPress);
    ui::ConnectHandler(line, &ui::LineEdit::KeyDown, this, keyDown);
    ui::ConnectHandler(line, &ui::LineEdit::Exited, this, exit);
}

void TForm7::ConnectHandlers() {
    ConnectEdit(LabeledEdit1, &TForm7::LabeledEdit1Change, &TForm7::LabeledEdit1KeyPress,
                &TForm7::LabeledEdit1KeyDown, &TForm7::LabeledEdit1Exit);
    ConnectEdit(LabeledEdit2, &TForm7::LabeledEdit2Change, &TForm7::LabeledEdit2KeyPress,
                &TForm7::LabeledEdit2KeyDown, &TForm7::LabeledEdit2Exit);
    ConnectEdit(LabeledEdit3, &TForm7::LabeledEdit3Change, &TForm7::LabeledEdit3KeyPress,
                &TForm7::LabeledEdit3KeyDown, &TForm7::LabeledEdit3Exit);
    ui::ConnectHandler(SpeedButton1, &QAbstractButton::clicked, this, &TForm7::SpeedButton1Click);
    ui::ConnectHandler(StringGrid1, &ui::StringGrid::SelectCell, this,
                       &TForm7::StringGrid1SelectCell);
    ui::ConnectHandler(StringGrid1, &ui::StringGrid::KeyDown, this, &TForm7::StringGrid1KeyDown);
    ui::ConnectHandler(StringGrid1, &ui::StringGrid::Exited, this, &TForm7::StringGrid1Exit);
    ui::ConnectHandler(StringGrid2, &ui::StringGrid::SelectCell, this,
                       &TForm7::StringGrid2SelectCell);
    ui::ConnectHandler(StringGrid2, &ui::StringGrid::KeyDown, this, &TForm7::StringGrid2KeyDown);
    ui::ConnectHandler(StringGrid2, &ui::StringGrid::Exited, this, &TForm7::StringGrid2Exit);
    ui::ConnectHandler(N1, &QAction::triggered, this, &TForm7::N1Click);
    ui::ConnectHandler(N2, &QAction::triggered, this, &TForm7::N2Click);
    ui::ConnectHandler(N3, &QAction::triggered, this, &TForm7::N3Click);
    ui::ConnectHandler(N4, &QAction::triggered, this, &TForm7::N4Click);
}

// Closing only hides the window.
void TForm7::closeEvent(QCloseEvent* event) {
    if (VideoFreqCount <= 0)
        dialogs_.Message(QStringLiteral("Не введено ні однієї частоти!"));
    event->accept();
}

} // namespace video
