// What the editor's handlers do: loading both tables, committing typed rows, deleting and
// clearing, the parameter edits and the generation of the working list. Each handler body
// runs inside the guard, so an error (a cell that is not a number) ends it there.

#include "video/FrequencyLists.h"
#include "video/TForm7.h"

#include "files/DamagedCopy.h"
#include "files/LeftoverTemporaries.h"
#include "files/RegularFile.h"

#include "ui/FormControls.h"
#include "ui/Guarded.h"

#include "link/TextHelpers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

namespace video {

namespace {

// Messages name the files by these texts, while reading and writing go through workingListPath_
// and forbiddenRangePath_. ShownName reads them as Latin-1, so they must stay plain ASCII.
constexpr const char* kShownWorkingList = "Data/FreqList.txt";
constexpr const char* kShownForbiddenRanges = "Data/FreqTabuList.txt";

QString ShownName(const char* name) {
    return QString::fromLatin1(name);
}

// Why a list file could not be read: a missing file names the working folder it was looked
// for in.
QString ReadProblem(const QString& path, const QString& error) {
    const QFileInfo file(path);
    if (file.exists())
        return error;
    // The list lies in Data/, so the parent of its folder is the working folder:
    // /work/Data/FreqList.txt gives /work.
    QDir folder = file.absoluteDir();
    folder.cdUp();
    return QStringLiteral("файлу немає в робочій теці %1")
        .arg(QDir::toNativeSeparators(folder.absolutePath()));
}

QString Real(double value) {
    return QString::fromStdString(orv::FormatReal(value));
}

} // namespace

// ---- Start-up ----

void TForm7::FormCreate() {
    // Both tables get their headings and their two rows before a file is read, so a list that
    // cannot be read still leaves a usable table: the heading and one row to type in.
    ui::Guarded(dialogs_, [&] {
        // The grids span the window: their client width is the window's less the frames and
        // the vertical scroll bar.
        for (ui::StringGrid* grid : {StringGrid1, StringGrid2}) {
            grid->SetRowCount(2);
            const int client = width() - 2 * Panel2->frameWidth() - 2 * grid->frameWidth() -
                               grid->verticalScrollBar()->sizeHint().width();
            // Each of the two columns takes 40 percent of the client width less 10 pixels, cut to
            // a whole number: a client width of 510 gives 200 for each.
            const int column = static_cast<int>((client - 10) * 0.4);
            grid->setColumnWidth(0, column);
            grid->setColumnWidth(1, column);
        }
        StringGrid1->SetCell(0, 0, QStringLiteral("Fmin, МГц"));
        StringGrid1->SetCell(0, 1, QStringLiteral("Fmax, МГц"));
        StringGrid2->SetCell(0, 0, QStringLiteral("№"));
        StringGrid2->SetCell(0, 1, QStringLiteral("F, МГц"));
        // What an interrupted rewrite left beside the files goes first.
        files::RemoveLeftoverTemporaries(workingListPath_);
        files::RemoveLeftoverTemporaries(forbiddenRangePath_);
        LoadWorkingList();
        // The forbidden ranges are read even when the working list could not be: a table
        // left empty here would be written over the file at the next commit.
        LoadForbiddenRanges();
    });
}

// Fills the grid and frequencyList_ from the file and writes no list back. A file that cannot be
// read leaves both as they were; one that is read but has problems is reported, and the
// frequencies parsed from it are still shown.
void TForm7::LoadWorkingList() {
    const FileBytes read = ReadListFile(workingListPath_);
    if (!read.error.isEmpty()) {
        dialogs_.Message(
            QStringLiteral("Не вдалося прочитати файл %1: %2")
                .arg(ShownName(kShownWorkingList), ReadProblem(workingListPath_, read.error)) +
            KeepDamaged(workingListPath_));
        return;
    }
    const WorkingListFile file = ParseWorkingList(read.bytes);
    if (!file.problems.isEmpty())
        dialogs_.Message(QStringLiteral("Файл %1: %2")
                             .arg(ShownName(kShownWorkingList), file.problems.join('\n')) +
                         KeepDamaged(workingListPath_));
    const int count = static_cast<int>(file.frequencies.size());
    // Row 0 is the heading and the last row stays free for a new entry, so three frequencies need
    // five rows. Saving and sorting take rows 1 to RowCount() - 2 as the data, so every change of
    // the row count must keep this layout.
    StringGrid2->SetRowCount(count + 2);
    for (int k = 1; k <= count; ++k) {
        StringGrid2->SetCell(k, 0, QString::number(k));
        StringGrid2->SetCell(k, 1, file.frequencies[k - 1]);
    }
    VideoFreqCount = count;
    frequencyList_.clear();
    frequencyList_.addItems(file.frequencies);
    frequencyList_.setCurrentIndex(count > 0 ? 0 : -1);
}

// Reads the ranges before reporting problems, so the message can say how many were loaded. The
// edges go into the grid as text; sorting and generation turn them into numbers later.
void TForm7::LoadForbiddenRanges() {
    const FileBytes read = ReadListFile(forbiddenRangePath_);
    if (!read.error.isEmpty()) {
        dialogs_.Message(QStringLiteral("Не вдалося прочитати файл %1: %2")
                             .arg(ShownName(kShownForbiddenRanges),
                                  ReadProblem(forbiddenRangePath_, read.error)) +
                         KeepDamaged(forbiddenRangePath_));
        return;
    }
    const ForbiddenRangeFile file = ParseForbiddenRanges(read.bytes);
    const int count = static_cast<int>(file.ranges.size());
    StringGrid1->SetRowCount(count + 2);
    for (int r = 1; r <= count; ++r) {
        StringGrid1->SetCell(r, 0, file.ranges[r - 1].low);
        StringGrid1->SetCell(r, 1, file.ranges[r - 1].high);
    }
    // The free row must be blank, or text left in it would pass for a range being typed.
    StringGrid1->ClearRow(count + 1);
    ForbiddenRangeCount = count;
    if (!file.problems.isEmpty())
        dialogs_.Message(QStringLiteral("Файл %1 пошкоджено, завантажено діапазонів: %2.\n%3")
                             .arg(ShownName(kShownForbiddenRanges))
                             .arg(count)
                             .arg(file.problems.join('\n')) +
                         KeepDamaged(forbiddenRangePath_));
}

// ---- Files ----

QString TForm7::KeepDamaged(const QString& path) {
    // Only a regular file that is there holds something to keep (a missing one, a FIFO or a
    // device is not rewritten anyway).
    if (!files::NotRegularFile(path).isEmpty())
        return {};
    // The copy is made while the message is still being put together, so the user learns in one
    // dialog both what is wrong with the file and where its contents were kept.
    const files::DamagedCopy copy = files::KeepDamagedCopy(path, QDateTime::currentDateTime());
    if (!copy.error.isEmpty()) {
        // Remembering the path makes Write try the copy again and leave the file alone until a
        // copy succeeds.
        uncopied_ << path;
        return QStringLiteral("\nКопію пошкодженого файлу не збережено (%1): файл не буде "
                              "перезаписано.")
            .arg(copy.error);
    }
    uncopied_.removeAll(path);
    const QString shown = QStringLiteral("Data/") + QFileInfo(copy.path).fileName();
    return copy.earlier ? QStringLiteral("\nПошкоджений файл уже збережено як %1.").arg(shown)
                        : QStringLiteral("\nПошкоджений файл збережено як %1.").arg(shown);
}

// The list files are written through here, so a damaged original is handled the same way for each
// caller. The text in why is empty while nothing has gone wrong; a failed copy fills it and
// thereby skips the write. The user is told before false is returned, so callers need no message
// of their own.
bool TForm7::Write(const QString& path, const QByteArray& bytes) {
    const char* shown = path == workingListPath_ ? kShownWorkingList : kShownForbiddenRanges;
    QString why;
    if (uncopied_.contains(path)) {
        // A damaged original is kept before its first rewrite; until then it stays as it is.
        const files::DamagedCopy copy = files::KeepDamagedCopy(path, QDateTime::currentDateTime());
        if (copy.error.isEmpty())
            uncopied_.removeAll(path);
        else
            why = QStringLiteral("не збережено копію пошкодженого файлу (%1)").arg(copy.error);
    }
    if (why.isEmpty())
        why = WriteListFile(path, bytes);
    if (why.isEmpty())
        return true;
    dialogs_.Message(QStringLiteral("Не вдалося записати файл %1: %2. Файл залишився без змін.")
                         .arg(ShownName(shown), why));
    return false;
}

// Takes the frequencies from the grid, not from a separate model, so the grid must be complete and
// in its final order before this call.
bool TForm7::PublishWorkingList() {
    QStringList frequencies;
    for (int r = 1; r <= StringGrid2->RowCount() - 2; ++r)
        frequencies << StringGrid2->Cell(r, 1);
    if (!Write(workingListPath_, FormatWorkingList(frequencies)))
        return false;
    // The published list changes only after the file was written. When the write fails, it keeps
    // the former frequencies although the grid already shows the new ones.
    frequencyList_.clear();
    frequencyList_.addItems(frequencies);
    frequencyList_.setCurrentIndex(frequencies.isEmpty() ? -1 : 0);
    return true;
}

// Collects the ranges from the grid as text, without the free last row. Nothing is published here:
// the file is the only thing updated.
bool TForm7::SaveForbiddenRanges() {
    std::vector<RangeRow> ranges;
    for (int r = 1; r <= StringGrid1->RowCount() - 2; ++r)
        ranges.push_back({StringGrid1->Cell(r, 0), StringGrid1->Cell(r, 1)});
    return Write(forbiddenRangePath_, FormatForbiddenRanges(ranges));
}

// Sorts the data rows in ascending order of one column and leaves the heading and the free last
// row in place. With numbered set, column 0 holds row numbers and not data.
void TForm7::SortRows(ui::StringGrid& grid, int column, bool numbered) {
    const int rows = grid.RowCount() - 2;
    if (rows < 1)
        return;
    // Every value is read before anything moves, so a cell that is not a number stops the
    // sort with the table as it was.
    std::vector<double> values;
    for (int r = 1; r <= rows; ++r)
        values.push_back(orv::ParseDecimal(grid.Cell(r, column)));
    // The sort moves row numbers, not cells: the values 1400, 1350, 1400 turn the order 1, 2, 3
    // into 2, 1, 3. Being stable, it keeps rows with equal values in their former order.
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(),
                     [&values](int a, int b) { return values[a - 1] < values[b - 1]; });
    // All rows are copied out before one is written back, because writing in place would overwrite
    // rows that are still to be moved.
    std::vector<QStringList> texts;
    for (int r : order) {
        QStringList cells;
        for (int c = 0; c < grid.columnCount(); ++c)
            cells << grid.Cell(r, c);
        texts.push_back(cells);
    }
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < grid.columnCount(); ++c)
            grid.SetCell(r, c, texts[r - 1][c]);
        // The old numbers travelled with their rows, so column 0 is counted again from 1.
        if (numbered)
            grid.SetCell(r, 0, QString::number(r));
    }
}

// ---- Committing typed rows ----

bool TForm7::CommitWorkingTable() {
    // Only rows that exist can be committed: the empty row at most.
    const int row = std::clamp(SelectedFreqRow, 1, VideoFreqCount + 1);
    // Here the free row becomes an entry. With three frequencies and row 4 selected, the count
    // becomes 4, the grid grows to six rows and row 5 is the new free one.
    if (row > VideoFreqCount) {
        VideoFreqCount = row;
        StringGrid2->SetRowCount(row + 2);
        StringGrid2->SetCell(row, 0, QString::number(row));
        StringGrid2->ClearRow(row + 1);
    }
    // An empty replacement means the typed text can stay as it is. The replacement must be in the
    // cell before the sort, which orders the rows by what the cells hold.
    const QString replacement = ClampTypedFrequency(orv::ParseDecimal(StringGrid2->Cell(row, 1)));
    if (!replacement.isEmpty())
        StringGrid2->SetCell(row, 1, replacement);
    if (VideoFreqCount >= 2)
        SortRows(*StringGrid2, 1, true);
    return PublishWorkingList();
}

bool TForm7::CommitForbiddenTable() {
    // The selection may point outside the table: with two ranges, row 7 becomes 3, the free row,
    // and row 0 becomes 1.
    const int row = std::clamp(SelectedRangeRow, 1, ForbiddenRangeCount + 1);
    if (row > ForbiddenRangeCount) {
        ForbiddenRangeCount = row;
        StringGrid1->SetRowCount(row + 2);
        StringGrid1->ClearRow(row + 1);
    }
    // The lower edge decides the order, and both edges of a range move together. A single range
    // needs no sorting, so its edges are not read as numbers here.
    if (ForbiddenRangeCount >= 2)
        SortRows(*StringGrid1, 0, false);
    return SaveForbiddenRanges();
}

void TForm7::StringGrid1SelectCell(int row, int column) {
    (void)column;
    // Committing and deleting happen later and know their row only from this value. It is stored
    // unchecked, so each of them limits or tests it against the current count.
    SelectedRangeRow = row;
}

void TForm7::StringGrid2SelectCell(int row, int column) {
    (void)column;
    SelectedFreqRow = row;
}

void TForm7::StringGrid1KeyDown(int key) {
    // Enter on the main keys or the keypad commits the row by the same path as StringGrid1Exit.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        StringGrid1Exit();
}

void TForm7::StringGrid2KeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        StringGrid2Exit();
}

void TForm7::StringGrid1Exit() {
    ui::Guarded(dialogs_, [&] { CommitForbiddenTable(); });
}

void TForm7::StringGrid2Exit() {
    ui::Guarded(dialogs_, [&] { CommitWorkingTable(); });
}

// ---- Deleting and clearing ----

void TForm7::N1Click() {
    ui::Guarded(dialogs_, [&] {
        const int count = ForbiddenRangeCount;
        const int row = SelectedRangeRow;
        // The heading and the free row are not ranges, so with either selected nothing is removed,
        // though the file is still written.
        if (count > 0 && row >= 1 && row <= count) {
            for (int r = row; r < count; ++r) {
                StringGrid1->SetCell(r, 0, StringGrid1->Cell(r + 1, 0));
                StringGrid1->SetCell(r, 1, StringGrid1->Cell(r + 1, 1));
            }
            // After the shift the last range stands in two rows. Its old row is cleared and
            // becomes the free one: deleting row 2 of 3 copies row 3 into row 2, clears row 3 and
            // leaves four rows.
            StringGrid1->ClearRow(count);
            StringGrid1->SetRowCount(count + 1);
            ForbiddenRangeCount = count - 1;
        }
        SaveForbiddenRanges();
    });
}

void TForm7::N3Click() {
    ui::Guarded(dialogs_, [&] {
        const int count = VideoFreqCount;
        const int row = SelectedFreqRow;
        if (count > 0 && row >= 1 && row <= count) {
            // Column 0 keeps its numbers 1, 2, ...
            for (int r = row; r < count; ++r)
                StringGrid2->SetCell(r, 1, StringGrid2->Cell(r + 1, 1));
            // Clearing the whole row also removes its number, so the free row does not look like a
            // numbered entry.
            StringGrid2->ClearRow(count);
            StringGrid2->SetRowCount(count + 1);
            VideoFreqCount = count - 1;
        }
        PublishWorkingList();
    });
}

void TForm7::N2Click() {
    ui::Guarded(dialogs_, [&] {
        // Row 1 is the free row of an empty table, so it is cleared as well as the rows after it
        // being cut off.
        StringGrid1->ClearRow(1);
        StringGrid1->SetRowCount(2);
        ForbiddenRangeCount = 0;
        SaveForbiddenRanges();
    });
}

void TForm7::N4Click() {
    ui::Guarded(dialogs_, [&] {
        StringGrid2->ClearRow(1);
        StringGrid2->SetRowCount(2);
        VideoFreqCount = 0;
        // The published list is emptied only when the file was, so after a failed write the former
        // frequencies can still be chosen.
        if (Write(workingListPath_, FormatWorkingList({})))
            frequencyList_.clear();
    });
}

// ---- Parameter edits ----

void TForm7::DigitsOnly(QChar& key) {
    // Backspace passes so that typing can be corrected. Any other key, a decimal separator
    // included, is turned into a null character through the reference.
    if (!(key >= QLatin1Char('0') && key <= QLatin1Char('9')) && key != QLatin1Char('\b'))
        key = QChar();
}

void TForm7::ShowTyping(ui::LabeledEdit& edit, bool typing) {
    ui::SetTextColour(*edit.Edit(), typing ? Qt::red : Qt::black);
}

void TForm7::ParameterExit(ui::LabeledEdit& edit, Parameter parameter) {
    // A reference, so that an accepted value goes straight into the member that belongs to the
    // parameter.
    double& stored = parameter == Parameter::Min   ? VideoFreqMin
                     : parameter == Parameter::Max ? VideoFreqMax
                                                   : VideoFreqStep;
    // An edit left empty means no change: the stored value is put back and then checked like a
    // typed one.
    if (edit.text().isEmpty())
        edit.setText(Real(stored));
    const double v = orv::ParseDecimal(edit.text());
    bool accepted = false;
    switch (parameter) {
    case Parameter::Min:
        // Equal bounds are allowed. With a stored maximum of 1400, a minimum of 1400 passes if it
        // is within the limits, while 1500 is refused and the edit returns to the stored minimum.
        accepted = v >= VideoFreqLowLimit && v <= VideoFreqHighLimit && v <= VideoFreqMax;
        break;
    case Parameter::Max:
        accepted = v >= VideoFreqLowLimit && v <= VideoFreqHighLimit && v >= VideoFreqMin;
        break;
    case Parameter::Step:
        accepted = v >= VideoStepLowLimit && v <= VideoStepHighLimit;
        break;
    }
    if (accepted)
        stored = v;
    else
        edit.setText(Real(stored));
    // Black comes last, after the setText calls, since a change of text can run a Change handler
    // that turns it red. A text that is not a number ends the handler earlier and keeps its
    // colour.
    ShowTyping(edit, false);
}

void TForm7::LabeledEdit1Change() {
    ShowTyping(*LabeledEdit1, true);
}

void TForm7::LabeledEdit2Change() {
    ShowTyping(*LabeledEdit2, true);
}

void TForm7::LabeledEdit3Change() {
    ShowTyping(*LabeledEdit3, true);
}

void TForm7::LabeledEdit1KeyPress(QChar& key) {
    DigitsOnly(key);
}

void TForm7::LabeledEdit2KeyPress(QChar& key) {
    DigitsOnly(key);
}

void TForm7::LabeledEdit3KeyPress(QChar& key) {
    DigitsOnly(key);
}

void TForm7::LabeledEdit1KeyDown(int key) {
    // Enter checks the value at once; leaving the edit afterwards only repeats the check on the
    // accepted text.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        LabeledEdit1Exit();
}

void TForm7::LabeledEdit2KeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        LabeledEdit2Exit();
}

void TForm7::LabeledEdit3KeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        LabeledEdit3Exit();
}

void TForm7::LabeledEdit1Exit() {
    ui::Guarded(dialogs_, [&] { ParameterExit(*LabeledEdit1, Parameter::Min); });
}

void TForm7::LabeledEdit2Exit() {
    ui::Guarded(dialogs_, [&] { ParameterExit(*LabeledEdit2, Parameter::Max); });
}

void TForm7::LabeledEdit3Exit() {
    ui::Guarded(dialogs_, [&] { ParameterExit(*LabeledEdit3, Parameter::Step); });
}

// ---- Generation ----

void TForm7::SpeedButton1Click() {
    ui::Guarded(dialogs_, [&] {
        // The texts as they stand: an edit still being typed in has not been checked. A plan
        // that cannot work is refused before anything is committed or written.
        const GenerationPlan plan =
            PlanGeneration(LabeledEdit1->text(), LabeledEdit2->text(), LabeledEdit3->text());
        if (!plan.refusal.isEmpty()) {
            dialogs_.Message(plan.refusal);
            return;
        }
        // Every edge of the ranges the commit below keeps is read as a number before anything
        // is committed: an edge that is not one stops generation with both files unchanged.
        const int rangeRows =
            std::max(ForbiddenRangeCount, std::clamp(SelectedRangeRow, 1, ForbiddenRangeCount + 1));
        // The row count includes a row the commit would append: with two ranges and row 3
        // selected, three rows are read.
        std::vector<Range> forbidden;
        for (int r = 1; r <= rangeRows; ++r)
            forbidden.push_back({orv::ParseDecimal(StringGrid1->Cell(r, 0)),
                                 orv::ParseDecimal(StringGrid1->Cell(r, 1))});
        // The working table goes first, and if its file cannot be written the ranges are not
        // committed. Either failure stops generation before the working table is emptied.
        if (!CommitWorkingTable() || !CommitForbiddenTable())
            return;
        StringGrid2->SetRowCount(2);
        StringGrid2->ClearRow(1);
        VideoFreqCount = 0;
        // The committed table holds the same ranges, sorted by their lower edge.
        const std::vector<double> frequencies = GenerateFrequencies(plan, forbidden);
        const int count = static_cast<int>(frequencies.size());
        // When no frequency is left, the count is 0 and the grid keeps the heading and one free
        // row; an empty list is then written and published.
        StringGrid2->SetRowCount(count + 2);
        for (int k = 1; k <= count; ++k) {
            StringGrid2->SetCell(k, 0, QString::number(k));
            StringGrid2->SetCell(k, 1, Real(frequencies[k - 1]));
        }
        VideoFreqCount = count;
        StringGrid2->ClearRow(count + 1);
        PublishWorkingList();
    });
}

} // namespace video
