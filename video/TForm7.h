#pragma once
// The video frequency table editor's window: the forbidden frequency ranges and the working
// frequency list, typed in row by row or generated from Fmin, Fmax and dF. The window holds
// the layout and sends each event to its FrequencyTableEditor (video/FrequencyTableEditor.h),
// which keeps both tables in their files under Data/ of the working folder and publishes
// every change of the working list.

#include "video/FrequencyTableEditor.h"

#include "ui/LabeledEdit.h"
#include "ui/SpeedButton.h"
#include "ui/StringGrid.h"

#include "journal/Dialogs.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QWidget>

#include <memory>

namespace video {

class TForm7 : public QWidget {
    Q_OBJECT
public:
    // folder: the working folder the Data/ files are taken from (the current folder when
    // empty). The tables are loaded by FormCreate, once what shows the working list is
    // connected to Tables().
    explicit TForm7(orv::Dialogs& dialogs, const QString& folder = QString());

    QFrame* Panel1;
    QFrame* Panel4;
    QLabel* Label1;
    ui::LabeledEdit* LabeledEdit1;
    ui::LabeledEdit* LabeledEdit2;
    ui::LabeledEdit* LabeledEdit3;
    ui::SpeedButton* SpeedButton1;
    QSplitter* Splitter1;
    QFrame* Panel2;
    QFrame* Panel5;
    QLabel* Label2;
    ui::StringGrid* StringGrid1;
    QFrame* Panel3;
    QFrame* Panel6;
    QLabel* Label3;
    ui::StringGrid* StringGrid2;
    QMenu* PopupMenu1;
    QAction* N1;
    QAction* N2;
    QMenu* PopupMenu2;
    QAction* N3;
    QAction* N4;

    FrequencyTableEditor& Tables() { return *tables_; }

public slots:
    void FormCreate();

protected:
    void closeEvent(QCloseEvent* event) override; // FormCloseQuery

private:
    void Build();
    void ConnectHandlers();
    using Parameter = FrequencyTableEditor::Parameter;
    void ConnectEdit(ui::LabeledEdit* edit, Parameter parameter);
    // Runs action inside the guard at each signal, while the window is whole.
    template <typename Sender, typename Signal, typename Action>
    void OnEvent(Sender* sender, Signal signal, Action action);
    // Runs action inside the guard when Enter is pressed in the grid.
    template <typename Action> void OnEnter(ui::StringGrid* grid, Action action);

    orv::Dialogs& dialogs_;
    std::unique_ptr<FrequencyTablePanel> panel_; // what the editor reads and changes of the window
    std::unique_ptr<FrequencyTableEditor> tables_;
};

} // namespace video
