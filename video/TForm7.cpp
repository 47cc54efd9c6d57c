// The editor window: its controls, their layout and which event runs which action of the
// FrequencyTableEditor. Every action runs inside the guard, so an error (a cell that is not a
// number) ends it there.

#include "video/TForm7.h"

#include "channels/PendingEdit.h"

#include "ui/FormControls.h"
#include "ui/Guarded.h"
#include "ui/WindowHandlers.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace video {

namespace {

// The parent widget owns the panel and deletes it, so the returned pointer must not be deleted
// separately.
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
    // label refers to the caller's own pointer, so this assignment sets the window's member.
    label = ui::MakeLabel(panel, labelName, text);
    label->setFont(LabelFont());
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(label);
    return panel;
}

// Creating the layout with a parent installs it there. A widget can have one layout, so this is
// called once for each widget.
QVBoxLayout* Column(QWidget* parent) {
    auto* column = new QVBoxLayout(parent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

} // namespace

TForm7::TForm7(orv::Dialogs& dialogs, const QString& folder)
    : QWidget(nullptr, Qt::Tool), dialogs_(dialogs) {
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("Формування таблиці робочих частот відеолінії"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    Build();
    panel_ = std::make_unique<FrequencyTablePanel>(
        FrequencyTableControls{LabeledEdit1, LabeledEdit2, LabeledEdit3, StringGrid1, StringGrid2});
    tables_ = std::make_unique<FrequencyTableEditor>(dialogs, *panel_, folder);
    ConnectHandlers();
}

void TForm7::FormCreate() {
    ui::Guarded(dialogs_, [&] {
        // The grids span the window: their client width is the window's less the frames and
        // the vertical scroll bar.
        for (ui::StringGrid* grid : {StringGrid1, StringGrid2}) {
            // The heading and one empty row are what a table without entries consists of; this
            // state remains if its file cannot be read.
            grid->SetRowCount(2);
            // With frames of 1 pixel and a scroll bar of 16, a window 404 wide gives 404 - 2 - 2 -
            // 16 = 384, and each column gets (384 - 10) * 0.4 = 149.6, cut to 149. Panel2 can
            // stand for Panel3 here because MakePanel gives both the same frame.
            const int client = width() - 2 * Panel2->frameWidth() - 2 * grid->frameWidth() -
                               grid->verticalScrollBar()->sizeHint().width();
            const int column = static_cast<int>((client - 10) * 0.4);
            grid->setColumnWidth(0, column);
            grid->setColumnWidth(1, column);
        }
        // Row 0 is left out when the editor collects entries. The headings are set before Load so
        // that they are there even if loading ends in an error.
        StringGrid1->SetCell(0, 0, QStringLiteral("Fmin, МГц"));
        StringGrid1->SetCell(0, 1, QStringLiteral("Fmax, МГц"));
        StringGrid2->SetCell(0, 0, QStringLiteral("№"));
        StringGrid2->SetCell(0, 1, QStringLiteral("F, МГц"));
        tables_->Load();
    });
}

// Creates the controls from top to bottom and sets the member pointers that the constructor then
// hands to the editor. Nothing is connected here, so the starting texts of the edits run none of
// the window's handlers.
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
    // The starting texts 1350, 1800 and 10 repeat the initial accepted values in
    // FrequencyTableEditor; a change here needs the same change there.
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
    // The stretch takes the spare width and so pushes the button to the right edge.
    parameters->addStretch(1);
    parameters->addWidget(SpeedButton1, 0, Qt::AlignBottom);
    top->addLayout(parameters);
    window->addWidget(Panel1);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    // Keeps either table from being dragged shut with the handle.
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
    // The 1 makes column 0 fixed, as it holds row numbers that the editor writes. StringGrid1 has
    // 0 there, because both of its columns are typed in.
    StringGrid2 = new ui::StringGrid(QStringLiteral("StringGrid2"), 2, 1, Panel3);
    QVBoxLayout* working = Column(Panel3);
    working->addWidget(Panel6);
    working->addWidget(StringGrid2, 1);

    // The panels already have the splitter as their parent; these calls settle the order, ranges
    // above and frequencies below.
    Splitter1->addWidget(Panel2);
    Splitter1->addWidget(Panel3);
    // The working table gets the rest of the height: 841 - 97 for Panel1 - 242 for the ranges - 3
    // for the handle = 499.
    Splitter1->setSizes({242, 841 - 97 - 242 - 3});
    // Panel1 has a fixed height, so the splitter takes up all the height gained when the window is
    // enlarged.
    window->addWidget(Splitter1, 1);

    // Both menus have the same two captions. Each grid has a menu of its own, so the action that
    // fires already tells which table is meant.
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

template <typename Sender, typename Signal, typename Action>
void TForm7::OnEvent(Sender* sender, Signal signal, Action action) {
    // The handler captures the dialogs object itself, not this local name, so it stays usable
    // after the method returns for as long as that object lives.
    orv::Dialogs& dialogs = dialogs_;
    // The handler accepts whatever arguments the signal carries, such as the checked flag of
    // clicked, and drops them, so an action takes none.
    ui::ConnectWhileWhole(sender, signal, this,
                          [&dialogs, action](auto&&...) { ui::Guarded(dialogs, action); });
}

template <typename Action> void TForm7::OnEnter(ui::StringGrid* grid, Action action) {
    orv::Dialogs& dialogs = dialogs_;
    // Return is the key of the main block and Enter usually that of the keypad; both commit, and
    // other keys do nothing here.
    ui::ConnectWhileWhole(grid, &ui::StringGrid::KeyDown, this, [&dialogs, action](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            ui::Guarded(dialogs, action);
    });
}

// The three parameter edits settle as the main window's frequency edits do.
void TForm7::ConnectEdit(ui::LabeledEdit* edit, Parameter parameter) {
    ui::LineEdit* line = edit->Edit();
    // textChanged is also sent when the program sets the text, not just when the user types.
    ui::ConnectWhileWhole(line, &QLineEdit::textChanged, this, [this, parameter](const QString&) {
        tables_->ParameterChanged(parameter);
    });
    // The character comes by reference, which lets the filter change it.
    ui::ConnectWhileWhole(line, &ui::LineEdit::KeyPress, this,
                          [](QChar& key) { channels::FilterPendingKey(key); });
    ui::ConnectWhileWhole(line, &ui::LineEdit::KeyDown, this, [this, parameter](int key) {
        ui::Guarded(dialogs_, [&] { tables_->ParameterKeyDown(parameter, key); });
    });
    // Leaving the edit settles it even if a key has done so before; ParameterExit may therefore
    // run twice for one input.
    ui::ConnectWhileWhole(line, &ui::LineEdit::Exited, this, [this, parameter] {
        ui::Guarded(dialogs_, [&] { tables_->ParameterExit(parameter); });
    });
}

void TForm7::ConnectHandlers() {
    ConnectEdit(LabeledEdit1, Parameter::Min);
    ConnectEdit(LabeledEdit2, Parameter::Max);
    ConnectEdit(LabeledEdit3, Parameter::Step);
    // The actions below keep a reference to the editor, so tables_ must not be replaced once they
    // are connected.
    FrequencyTableEditor& tables = *tables_;
    OnEvent(SpeedButton1, &QAbstractButton::clicked, [&tables] { tables.Generate(); });
    // The grids: the selected row is remembered; Enter or leaving the grid commits it.
    ui::ConnectWhileWhole(StringGrid1, &ui::StringGrid::SelectCell, this,
                          [&tables](int row, int) { tables.RangeRowSelected(row); });
    ui::ConnectWhileWhole(StringGrid2, &ui::StringGrid::SelectCell, this,
                          [&tables](int row, int) { tables.FrequencyRowSelected(row); });
    // The result is dropped because the editor has already shown a message if the file could not
    // be written. Pressing Enter and then leaving the grid commits twice; with the same row
    // selected the second run adds no entry, since that row is already counted.
    const auto commitRanges = [&tables] { tables.CommitForbiddenTable(); };
    const auto commitFrequencies = [&tables] { tables.CommitWorkingTable(); };
    OnEvent(StringGrid1, &ui::StringGrid::Exited, commitRanges);
    OnEnter(StringGrid1, commitRanges);
    OnEvent(StringGrid2, &ui::StringGrid::Exited, commitFrequencies);
    OnEnter(StringGrid2, commitFrequencies);
    // The pop-up menus: "Видалити" and "Очистити" of each table.
    OnEvent(N1, &QAction::triggered, [&tables] { tables.DeleteRange(); });
    OnEvent(N2, &QAction::triggered, [&tables] { tables.ClearRanges(); });
    OnEvent(N3, &QAction::triggered, [&tables] { tables.DeleteFrequency(); });
    OnEvent(N4, &QAction::triggered, [&tables] { tables.ClearFrequencies(); });
}

// Closing only hides the window.
void TForm7::closeEvent(QCloseEvent* event) {
    // This is a reminder and does not keep the window open, as the event is accepted either way.
    // The handler itself saves nothing: the tables are written by their commits.
    if (tables_->VideoFreqCount() <= 0)
        dialogs_.Message(QStringLiteral("Не введено ні однієї частоти!"));
    event->accept();
}

} // namespace video
