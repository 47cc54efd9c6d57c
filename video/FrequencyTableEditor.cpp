#include "video/FrequencyTableEditor.h"

#include "video/FrequencyLists.h"

#include "channels/PendingEdit.h"

#include "files/DamagedCopy.h"
#include "files/LeftoverTemporaries.h"
#include "files/RegularFile.h"

#include "protocol/TextHelpers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace video {

namespace {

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
    QDir folder = file.absoluteDir();
    // The list files lie in Data, so the working folder is one level above the folder of the file.
    folder.cdUp();
    return QStringLiteral("файлу немає в робочій теці %1")
        .arg(QDir::toNativeSeparators(folder.absolutePath()));
}

QString Real(double value) {
    return QString::fromStdString(orv::FormatReal(value));
}

} // namespace

FrequencyTableEditor::FrequencyTableEditor(orv::Dialogs& dialogs, FrequencyTableView& view,
                                           const QString& folder)
    : dialogs_(dialogs), view_(view) {
    const QDir base(folder.isEmpty() ? QDir::currentPath() : folder);
    workingListPath_ = base.absoluteFilePath(QString::fromLatin1(kWorkingListFile));
    forbiddenRangePath_ = base.absoluteFilePath(QString::fromLatin1(kForbiddenRangeFile));
}

// ---- Start-up ----

void FrequencyTableEditor::Load() {
    // What an interrupted rewrite left beside the files goes first.
    files::RemoveLeftoverTemporaries(workingListPath_);
    files::RemoveLeftoverTemporaries(forbiddenRangePath_);
    LoadWorkingList();
    // The forbidden ranges are read even when the working list could not be: a table left
    // empty here would be written over the file at the next commit.
    LoadForbiddenRanges();
}

void FrequencyTableEditor::LoadWorkingList() {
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
    view_.Frequencies().SetRowCount(count + 2);
    for (int k = 1; k <= count; ++k) {
        view_.Frequencies().SetCell(k, 0, QString::number(k));
        view_.Frequencies().SetCell(k, 1, file.frequencies[k - 1]);
    }
    videoFreqCount_ = count;
    emit WorkingListChanged(file.frequencies);
}

void FrequencyTableEditor::LoadForbiddenRanges() {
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
    view_.Ranges().SetRowCount(count + 2);
    for (int r = 1; r <= count; ++r) {
        view_.Ranges().SetCell(r, 0, file.ranges[r - 1].low);
        view_.Ranges().SetCell(r, 1, file.ranges[r - 1].high);
    }
    view_.Ranges().ClearRow(count + 1);
    forbiddenRangeCount_ = count;
    if (!file.problems.isEmpty())
        dialogs_.Message(QStringLiteral("Файл %1 пошкоджено, завантажено діапазонів: %2.\n%3")
                             .arg(ShownName(kShownForbiddenRanges))
                             .arg(count)
                             .arg(file.problems.join('\n')) +
                         KeepDamaged(forbiddenRangePath_));
}

// ---- Files ----

QString FrequencyTableEditor::KeepDamaged(const QString& path) {
    // Only a regular file that is there holds something to keep (a missing one, a FIFO or a
    // device is not rewritten anyway).
    if (!files::NotRegularFile(path).isEmpty())
        return {};
    const files::DamagedCopy copy = files::KeepDamagedCopy(path, QDateTime::currentDateTime());
    if (!copy.error.isEmpty()) {
        // Holds Write back from this path: until a copy succeeds, the file itself is the one place
        // where the lines that were not loaded still exist.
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

bool FrequencyTableEditor::Write(const QString& path, const QByteArray& bytes) {
    const char* shown = path == workingListPath_ ? kShownWorkingList : kShownForbiddenRanges;
    QString why;
    // The copy is tried again at each write, so once the cause of the failure is gone saving works
    // without a restart. If it fails again, why is set and WriteListFile is not called.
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

bool FrequencyTableEditor::PublishWorkingList() {
    QStringList frequencies;
    for (int r = 1; r <= view_.Frequencies().RowCount() - 2; ++r)
        frequencies << view_.Frequencies().Cell(r, 1);
    if (!Write(workingListPath_, FormatWorkingList(frequencies)))
        return false;
    emit WorkingListChanged(frequencies);
    return true;
}

bool FrequencyTableEditor::SaveForbiddenRanges() {
    std::vector<RangeRow> ranges;
    for (int r = 1; r <= view_.Ranges().RowCount() - 2; ++r)
        ranges.push_back({view_.Ranges().Cell(r, 0), view_.Ranges().Cell(r, 1)});
    return Write(forbiddenRangePath_, FormatForbiddenRanges(ranges));
}

void FrequencyTableEditor::SortRows(TextTable& grid, int column, bool numbered) {
    const int rows = grid.RowCount() - 2;
    if (rows < 1)
        return;
    // Every value is read before anything moves, so a cell that is not a number stops the
    // sort with the table as it was.
    std::vector<double> values;
    for (int r = 1; r <= rows; ++r)
        values.push_back(orv::ParseDecimal(grid.Cell(r, column)));
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(),
                     [&values](int a, int b) { return values[a - 1] < values[b - 1]; });
    std::vector<QStringList> texts;
    for (int r : order) {
        QStringList cells;
        for (int c = 0; c < grid.ColumnCount(); ++c)
            cells << grid.Cell(r, c);
        texts.push_back(cells);
    }
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < grid.ColumnCount(); ++c)
            grid.SetCell(r, c, texts[r - 1][c]);
        if (numbered)
            grid.SetCell(r, 0, QString::number(r));
    }
}

// ---- Committing typed rows ----

bool FrequencyTableEditor::CommitWorkingTable() {
    // Only rows that exist can be committed: the empty row at most.
    const int row = std::clamp(selectedFreqRow_, 1, videoFreqCount_ + 1);
    if (row > videoFreqCount_) {
        videoFreqCount_ = row;
        view_.Frequencies().SetRowCount(row + 2);
        view_.Frequencies().SetCell(row, 0, QString::number(row));
        view_.Frequencies().ClearRow(row + 1);
    }
    const QString replacement =
        ClampTypedFrequency(orv::ParseDecimal(view_.Frequencies().Cell(row, 1)));
    if (!replacement.isEmpty())
        view_.Frequencies().SetCell(row, 1, replacement);
    if (videoFreqCount_ >= 2)
        SortRows(view_.Frequencies(), 1, true);
    return PublishWorkingList();
}

bool FrequencyTableEditor::CommitForbiddenTable() {
    const int row = std::clamp(selectedRangeRow_, 1, forbiddenRangeCount_ + 1);
    if (row > forbiddenRangeCount_) {
        forbiddenRangeCount_ = row;
        view_.Ranges().SetRowCount(row + 2);
        view_.Ranges().ClearRow(row + 1);
    }
    if (forbiddenRangeCount_ >= 2)
        SortRows(view_.Ranges(), 0, false);
    return SaveForbiddenRanges();
}

// ---- Deleting and clearing ----

void FrequencyTableEditor::RemoveSelected(TextTable& grid, int& count, int row) {
    if (count > 0 && row >= 1 && row <= count) {
        grid.RemoveRow(row, count);
        --count;
    }
}

void FrequencyTableEditor::Empty(TextTable& grid, int& count) {
    grid.ClearRow(1);
    grid.SetRowCount(2);
    count = 0;
}

void FrequencyTableEditor::DeleteRange() {
    RemoveSelected(view_.Ranges(), forbiddenRangeCount_, selectedRangeRow_);
    SaveForbiddenRanges();
}

void FrequencyTableEditor::DeleteFrequency() {
    // Column 0 (fixed) keeps its numbers 1, 2, ...
    RemoveSelected(view_.Frequencies(), videoFreqCount_, selectedFreqRow_);
    PublishWorkingList();
}

void FrequencyTableEditor::ClearRanges() {
    Empty(view_.Ranges(), forbiddenRangeCount_);
    SaveForbiddenRanges();
}

void FrequencyTableEditor::ClearFrequencies() {
    Empty(view_.Frequencies(), videoFreqCount_);
    PublishWorkingList();
}

// ---- Parameter edits ----

void FrequencyTableEditor::ParameterChanged(Parameter parameter) {
    channels::ShowPending(view_.Parameter(parameter));
}

void FrequencyTableEditor::ParameterKeyDown(Parameter parameter, int key) {
    // A key that ends typing takes the same way as leaving the edit, so both apply the same
    // limits.
    if (channels::SettlesPending(key))
        ParameterExit(parameter);
}

// Fmin and Fmax within 1350..1800 and in order; dF within 1..100.
void FrequencyTableEditor::ParameterExit(Parameter parameter) {
    channels::PendingField& edit = view_.Parameter(parameter);
    switch (parameter) {
    case Parameter::Min:
        channels::SettlePending(edit, videoFreqMin_,
                                {kFreqLowLimit, kFreqHighLimit, videoFreqMax_, true});
        break;
    case Parameter::Max:
        channels::SettlePending(edit, videoFreqMax_,
                                {kFreqLowLimit, kFreqHighLimit, videoFreqMin_, false});
        break;
    case Parameter::Step:
        channels::SettlePending(edit, videoFreqStep_, {kStepLowLimit, kStepHighLimit});
        break;
    }
}

// ---- Generation ----

void FrequencyTableEditor::Generate() {
    // The texts as they stand: an edit still being typed in has not been checked. A plan
    // that cannot work is refused before anything is committed or written.
    const GenerationPlan plan = PlanGeneration(view_.Parameter(Parameter::Min).Text(),
                                               view_.Parameter(Parameter::Max).Text(),
                                               view_.Parameter(Parameter::Step).Text());
    if (!plan.refusal.isEmpty()) {
        dialogs_.Message(plan.refusal);
        return;
    }
    // Every edge of the ranges the commit below keeps is read as a number before anything
    // is committed: an edge that is not one stops generation with both files unchanged.
    const int rangeRows =
        std::max(forbiddenRangeCount_, std::clamp(selectedRangeRow_, 1, forbiddenRangeCount_ + 1));
    std::vector<Range> forbidden;
    for (int r = 1; r <= rangeRows; ++r)
        forbidden.push_back({orv::ParseDecimal(view_.Ranges().Cell(r, 0)),
                             orv::ParseDecimal(view_.Ranges().Cell(r, 1))});
    if (!CommitWorkingTable() || !CommitForbiddenTable())
        return;
    view_.Frequencies().SetRowCount(2);
    view_.Frequencies().ClearRow(1);
    videoFreqCount_ = 0;
    // The committed table holds the same ranges, sorted by their lower edge.
    const std::vector<double> frequencies = GenerateFrequencies(plan, forbidden);
    const int count = static_cast<int>(frequencies.size());
    view_.Frequencies().SetRowCount(count + 2);
    for (int k = 1; k <= count; ++k) {
        view_.Frequencies().SetCell(k, 0, QString::number(k));
        view_.Frequencies().SetCell(k, 1, Real(frequencies[k - 1]));
    }
    videoFreqCount_ = count;
    view_.Frequencies().ClearRow(count + 1);
    PublishWorkingList();
}

} // namespace video
