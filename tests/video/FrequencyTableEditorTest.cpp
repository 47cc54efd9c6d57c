// The frequency table editor's rules over bare controls in a temporary working folder, without
// the window: what is published and when, which row a commit, a deletion or a clearing takes,
// the parameter edits' limits, and generation from the edits as they stand.

#include "ListFolder.h"

#include "video/FrequencyLists.h"
#include "video/FrequencyTableEditor.h"

#include "ui/RecordingDialogs.h"

#include "protocol/TextHelpers.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using Parameter = video::FrequencyTableEditor::Parameter;

class FrequencyTableEditorTest : public ListFolderTest {
protected:
    // The editor over both files as given, loaded; what it publishes is recorded.
    void Load(const QByteArray& list, const QByteArray& forbidden = "0\r\n") {
        WriteData("FreqList.txt", list);
        WriteData("FreqTabuList.txt", forbidden);
        LoadAsIs();
    }
    void LoadAsIs() {
        // Both tables empty, as the window sets them up.
        for (ui::StringGrid* grid : {&ranges, &frequencies}) {
            grid->ClearRow(1);
            grid->SetRowCount(2);
        }
        editor = std::make_unique<video::FrequencyTableEditor>(dialogs, controls, work.QPath());
        QObject::connect(editor.get(), &video::FrequencyTableEditor::WorkingListChanged,
                         [this](const QStringList& list) { published.push_back(list); });
        editor->Load();
    }
    // Column `column` of the data rows.
    static QStringList Column(const ui::StringGrid& grid, int column) {
        QStringList texts;
        for (int r = 1; r < grid.RowCount() - 1; ++r)
            texts << grid.Cell(r, column);
        return texts;
    }

    QStringList boxes;
    ui::RecordingDialogs dialogs{[this](const QString& line) { boxes << line; }};
    ui::LabeledEdit fmin{"LabeledEdit1", "Fmin, МГц", "1350"};
    ui::LabeledEdit fmax{"LabeledEdit2", "Fmax, МГц", "1800"};
    ui::LabeledEdit step{"LabeledEdit3", "dF, МГц", "10"};
    ui::StringGrid ranges{"StringGrid1", 2, 0};
    ui::StringGrid frequencies{"StringGrid2", 2, 1};
    video::FrequencyTablePanel controls{{&fmin, &fmax, &step, &ranges, &frequencies}};
    std::unique_ptr<video::FrequencyTableEditor> editor;
    std::vector<QStringList> published;
};

TEST_F(FrequencyTableEditorTest, TheWorkingListIsPublishedOnceItsFileIsWritten) {
    Load("1350\r\n1700\r\n");
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0], QStringList({"1350", "1700"}));

    editor->FrequencyRowSelected(3);
    frequencies.SetCell(3, 1, "1400");
    EXPECT_TRUE(editor->CommitWorkingTable());
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published.back(), QStringList({"1350", "1400", "1700"}));

    // Not written: nothing published, the table as committed.
    ASSERT_TRUE(QDir(DataPath("")).removeRecursively());
    published.clear();
    editor->ClearFrequencies();
    EXPECT_TRUE(published.empty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("message: Не вдалося записати файл Data/FreqList.txt"))
        << boxes[0].toStdString();
    EXPECT_EQ(editor->VideoFreqCount(), 0);

    // A working list that cannot be read publishes nothing either.
    ASSERT_TRUE(QDir(work.QPath()).mkdir("Data"));
    published.clear();
    LoadAsIs();
    EXPECT_TRUE(published.empty());
}

TEST_F(FrequencyTableEditorTest, DeletionTakesTheSelectedEntryOnly) {
    const struct {
        int selected;
        QStringList left;
        int count;
    } cases[] = {
        {1, {"1360", "1370"}, 2},         {2, {"1350", "1370"}, 2},
        {3, {"1350", "1360"}, 2},         {4, {"1350", "1360", "1370"}, 3}, // the empty row
        {0, {"1350", "1360", "1370"}, 3}, {9, {"1350", "1360", "1370"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        published.clear();
        Load("1350\r\n1360\r\n1370\r\n");
        editor->FrequencyRowSelected(c.selected);
        editor->DeleteFrequency();
        EXPECT_EQ(Column(frequencies, 1), c.left);
        EXPECT_EQ(Column(frequencies, 0).size(), c.count);
        EXPECT_EQ(frequencies.Cell(c.count, 0), QString::number(c.count)); // numbers stay
        EXPECT_EQ(frequencies.Cell(c.count + 1, 0), "");
        EXPECT_EQ(editor->VideoFreqCount(), c.count);
        EXPECT_EQ(ReadData("FreqList.txt"), video::FormatWorkingList(c.left));
        // The list is written and published even when nothing was removed.
        ASSERT_EQ(published.size(), 2u);
        EXPECT_EQ(published.back(), c.left);
    }

    Load("1350\r\n", "2\r\n1400\t1420\t\r\n1700\t1710\t\r\n");
    editor->RangeRowSelected(1);
    editor->DeleteRange();
    EXPECT_EQ(Column(ranges, 0), QStringList({"1700"}));
    EXPECT_EQ(Column(ranges, 1), QStringList({"1710"}));
    EXPECT_EQ(ReadData("FreqTabuList.txt"), QByteArray("1\r\n1700\t1710\t\r\n"));
    editor->ClearRanges();
    EXPECT_EQ(ranges.RowCount(), 2);
    EXPECT_EQ(ReadData("FreqTabuList.txt"), QByteArray("0\r\n"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// A selection past the entries commits the empty row after them, which a commit makes an entry.
TEST_F(FrequencyTableEditorTest, ACommitTakesTheEmptyRowAtMost) {
    Load("1700\r\n", "0\r\n");
    editor->FrequencyRowSelected(7);
    frequencies.SetCell(2, 1, "1400");
    EXPECT_TRUE(editor->CommitWorkingTable());
    EXPECT_EQ(Column(frequencies, 1), QStringList({"1400", "1700"}));
    EXPECT_EQ(Column(frequencies, 0), QStringList({"1", "2"}));

    editor->RangeRowSelected(5);
    EXPECT_TRUE(editor->CommitForbiddenTable());
    EXPECT_EQ(editor->ForbiddenRangeCount(), 1);
    EXPECT_EQ(ReadData("FreqTabuList.txt"), QByteArray("1\r\n\t\t\r\n"));

    // A cell that is not a number stops the commit before the file is written.
    published.clear();
    frequencies.SetCell(1, 1, "14x0");
    editor->FrequencyRowSelected(1);
    EXPECT_THROW(editor->CommitWorkingTable(), orv::ConversionError);
    EXPECT_EQ(ReadData("FreqList.txt"), QByteArray("1400\r\n1700\r\n"));
    EXPECT_TRUE(published.empty());
}

TEST_F(FrequencyTableEditorTest, ParameterEditsSettleWithinTheirLimitsAndInOrder) {
    Load("1350\r\n");
    const struct {
        Parameter parameter;
        const char* typed;
        const char* shown;
        double min, max, step; // stored afterwards
    } cases[] = {
        {Parameter::Min, "1400", "1400", 1400, 1800, 10},
        {Parameter::Min, "1300", "1400", 1400, 1800, 10}, // below 1350
        {Parameter::Max, "1390", "1800", 1400, 1800, 10}, // below Fmin
        {Parameter::Max, "1400", "1400", 1400, 1400, 10}, // equal to Fmin
        {Parameter::Min, "1450", "1400", 1400, 1400, 10}, // above Fmax
        {Parameter::Max, "1900", "1400", 1400, 1400, 10}, // above 1800
        {Parameter::Max, "", "1400", 1400, 1400, 10},     // empty: the stored value
        {Parameter::Step, "100", "100", 1400, 1400, 100}, // dF has no partner
        {Parameter::Step, "0", "100", 1400, 1400, 100},
        {Parameter::Step, "1", "1", 1400, 1400, 1},
    };
    ui::LabeledEdit* edits[] = {&fmin, &fmax, &step};
    for (const auto& c : cases) {
        ui::LabeledEdit& edit = *edits[static_cast<int>(c.parameter)];
        SCOPED_TRACE(edit.objectName().toStdString() + " " + c.typed);
        edit.setText(c.typed);
        editor->ParameterChanged(c.parameter);
        EXPECT_EQ(edit.Edit()->palette().color(QPalette::Text), QColor(Qt::red));
        editor->ParameterKeyDown(c.parameter, Qt::Key_A); // not a settling key
        EXPECT_EQ(edit.text(), c.typed);
        editor->ParameterKeyDown(c.parameter, Qt::Key_Return);
        EXPECT_EQ(edit.text(), c.shown);
        EXPECT_EQ(edit.Edit()->palette().color(QPalette::Text), QColor(Qt::black));
        EXPECT_EQ(editor->VideoFreqMin(), c.min);
        EXPECT_EQ(editor->VideoFreqMax(), c.max);
        EXPECT_EQ(editor->VideoFreqStep(), c.step);
    }
    // Not a number: the handler stops with the value and the red as they were.
    fmin.setText("14x0");
    editor->ParameterChanged(Parameter::Min);
    EXPECT_THROW(editor->ParameterExit(Parameter::Min), orv::ConversionError);
    EXPECT_EQ(editor->VideoFreqMin(), 1400.0);
    EXPECT_EQ(fmin.Edit()->palette().color(QPalette::Text), QColor(Qt::red));
}

// Generation reads the three edits as they stand: a value still being typed counts, and
// settling it later does not change the list.
TEST_F(FrequencyTableEditorTest, GenerationUsesTheEditsAsTheyStand) {
    Load("1700\r\n");
    fmin.setText("1400");
    fmax.setText("1430");
    editor->Generate();
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published.back(), QStringList({"1400", "1410", "1420", "1430"}));
    EXPECT_EQ(editor->VideoFreqMin(), 1350.0);
    EXPECT_EQ(editor->VideoFreqCount(), 4);
    EXPECT_EQ(Column(frequencies, 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

} // namespace
