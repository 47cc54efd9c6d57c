#pragma once
// The video frequency table editor: the forbidden frequency ranges and the working frequency
// list, typed in row by row or generated from Fmin, Fmax and dF. Both tables are kept in two
// files under Data/ of the working folder (read when the window is created, rewritten after
// every committed change); every change of the working list is pushed at once into the main
// window's frequency list.

#include "ui/LabeledEdit.h"
#include "ui/SpeedButton.h"
#include "ui/StringGrid.h"

#include "link/Dialogs.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QWidget>

namespace video {

class TForm7 : public QWidget {
    Q_OBJECT
public:
    // frequencyList: CBFreqVid of the main window. folder: the working folder the Data/ files
    // are taken from (the current folder when empty). Runs FormCreate.
    TForm7(orv::Dialogs& dialogs, QComboBox& frequencyList, const QString& folder = QString());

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

    // Entries of the working table and of the forbidden table.
    int VideoFreqCount = 0;
    int ForbiddenRangeCount = 0;
    // Rows last selected in StringGrid2 and StringGrid1.
    int SelectedFreqRow = 1;
    int SelectedRangeRow = 1;
    // Last accepted values of the three parameter edits, and their limits.
    double VideoFreqMin = 1350.0;
    double VideoFreqMax = 1800.0;
    double VideoFreqStep = 10.0;
    double VideoFreqLowLimit = 1350.0;
    double VideoFreqHighLimit = 1800.0;
    double VideoStepLowLimit = 1.0;
    double VideoStepHighLimit = 100.0;

    QString WorkingListPath() const { return workingListPath_; }
    QString ForbiddenRangePath() const { return forbiddenRangePath_; }

    // Writes the working list file from column 1 of the data rows of StringGrid2, then fills
    // the main window's list with the same texts and selects the first. False (after a message
    // box) when the file could not be written; the main window's list is then left alone.
    bool PublishWorkingList();

public slots:
    void FormCreate();
    void LabeledEdit1Change();
    void LabeledEdit1KeyPress(QChar& key);
    void LabeledEdit1KeyDown(int key);
    void LabeledEdit1Exit();
    void LabeledEdit2Change();
    void LabeledEdit2KeyPress(QChar& key);
    void LabeledEdit2KeyDown(int key);
    void LabeledEdit2Exit();
    void LabeledEdit3Change();
    void LabeledEdit3KeyPress(QChar& key);
    void LabeledEdit3KeyDown(int key);
    void LabeledEdit3Exit();
    void SpeedButton1Click();
    void StringGrid1SelectCell(int row, int column);
    void StringGrid1KeyDown(int key);
    void StringGrid1Exit();
    void StringGrid2SelectCell(int row, int column);
    void StringGrid2KeyDown(int key);
    void StringGrid2Exit();
    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();

protected:
    void closeEvent(QCloseEvent* event) override; // FormCloseQuery

private:
    void Build();
    void ConnectHandlers();
    void ConnectEdit(ui::LabeledEdit* edit, void (TForm7::*change)(),
                     void (TForm7::*keyPress)(QChar&), void (TForm7::*keyDown)(int),
                     void (TForm7::*exit)());

    // The bodies of the handlers, which run inside the guard and stop at the first error.
    // False when the file could not be written.
    bool CommitWorkingTable();
    bool CommitForbiddenTable();
    void LoadWorkingList();
    void LoadForbiddenRanges();
    bool SaveForbiddenRanges();
    // Sorts the data rows by the number in column (stable), renumbering column 0 if asked.
    static void SortRows(ui::StringGrid& grid, int column, bool numbered);
    // Digits and Backspace only.
    static void DigitsOnly(QChar& key);
    static void ShowTyping(ui::LabeledEdit& edit, bool typing);
    // Exit of a parameter edit: puts back the last value when the text is empty or refused.
    enum class Parameter { Min, Max, Step };
    void ParameterExit(ui::LabeledEdit& edit, Parameter parameter);
    bool Write(const QString& path, const QByteArray& bytes);
    // Keeps the original of a list file that loaded with a complaint beside it; the sentence
    // the start-up message ends with.
    QString KeepDamaged(const QString& path);

    orv::Dialogs& dialogs_;
    QComboBox& frequencyList_;
    QString workingListPath_;
    QString forbiddenRangePath_;
    // Files that loaded with a complaint and whose original could not be kept: each is not
    // rewritten until a copy is made.
    QStringList uncopied_;
};

} // namespace video
