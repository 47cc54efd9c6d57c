#pragma once
// What the frequency table editor does with its tables and edits: loading both tables from
// their files, committing typed rows, deleting and clearing, the three parameter edits and the
// generation of the working list. Every committed change rewrites its file; the working list
// is published as it then stands. Each action stops at the first error (a cell that is not a
// number throws orv::ConversionError) with what was done so far; the window runs them inside
// its guard.

#include "video/FrequencyTableView.h"

#include "journal/Dialogs.h"

#include <QObject>
#include <QStringList>

namespace video {

class FrequencyTableEditor : public QObject {
    Q_OBJECT
public:
    // folder: the working folder the Data/ files are taken from (the current folder when empty).
    FrequencyTableEditor(orv::Dialogs& dialogs, FrequencyTableView& view,
                         const QString& folder = QString());

    // Start-up: removes what an interrupted rewrite left beside the files, then loads the
    // working list (published when it could be read) and the forbidden ranges.
    void Load();

    // The rows last selected in each table.
    void RangeRowSelected(int row) { selectedRangeRow_ = row; }
    void FrequencyRowSelected(int row) { selectedFreqRow_ = row; }

    // Commits the selected row (the empty row after the entries at most), sorts the table and
    // rewrites its file; a typed working frequency is brought into its limits first. False when
    // the file could not be written.
    bool CommitWorkingTable();
    bool CommitForbiddenTable();
    // Removes the selected entry (nothing when the empty row is selected) and rewrites the file
    // all the same; clearing empties the table and its file.
    void DeleteRange();
    void DeleteFrequency();
    void ClearRanges();
    void ClearFrequencies();

    // The three parameter edits.
    using Parameter = FrequencyParameter;
    void ParameterChanged(Parameter parameter);
    void ParameterKeyDown(Parameter parameter, int key);
    void ParameterExit(Parameter parameter);

    // A new working list from the parameter edits as they stand and the forbidden ranges; both
    // tables are committed first. A plan that cannot work is refused before anything is written.
    void Generate();

    // Writes the working list file from the working table, then publishes the list. False (after
    // a message box) when the file could not be written; nothing is published then.
    bool PublishWorkingList();

    int VideoFreqCount() const { return videoFreqCount_; }
    int ForbiddenRangeCount() const { return forbiddenRangeCount_; }
    double VideoFreqMin() const { return videoFreqMin_; }
    double VideoFreqMax() const { return videoFreqMax_; }
    double VideoFreqStep() const { return videoFreqStep_; }
    QString WorkingListPath() const { return workingListPath_; }
    QString ForbiddenRangePath() const { return forbiddenRangePath_; }

signals:
    // The working frequencies as they now stand, after loading and after every change written.
    void WorkingListChanged(const QStringList& frequencies);

private:
    void LoadWorkingList();
    void LoadForbiddenRanges();
    bool SaveForbiddenRanges();
    // Removes the entry in row of a table with count entries, if row holds one.
    static void RemoveSelected(TextTable& table, int& count, int row);
    // Leaves the table with no entry, only its empty row.
    static void Empty(TextTable& table, int& count);
    // Sorts the data rows by the number in column (stable), renumbering column 0 if asked.
    static void SortRows(TextTable& table, int column, bool numbered);
    bool Write(const QString& path, const QByteArray& bytes);
    // Keeps the original of a list file that loaded with a complaint beside it; the sentence
    // the start-up message ends with.
    QString KeepDamaged(const QString& path);

    orv::Dialogs& dialogs_;
    FrequencyTableView& view_;
    QString workingListPath_;
    QString forbiddenRangePath_;

    // Entries of the working table and of the forbidden table.
    int videoFreqCount_ = 0;
    int forbiddenRangeCount_ = 0;
    // Rows last selected in the working and the forbidden table.
    int selectedFreqRow_ = 1;
    int selectedRangeRow_ = 1;
    // Last accepted values of the three parameter edits, and their limits.
    double videoFreqMin_ = 1350.0;
    double videoFreqMax_ = 1800.0;
    double videoFreqStep_ = 10.0;
    static constexpr double kFreqLowLimit = 1350.0;
    static constexpr double kFreqHighLimit = 1800.0;
    static constexpr double kStepLowLimit = 1.0;
    static constexpr double kStepHighLimit = 100.0;
    // Files that loaded with a complaint and whose original could not be kept: each is not
    // rewritten until a copy is made.
    QStringList uncopied_;
};

} // namespace video
