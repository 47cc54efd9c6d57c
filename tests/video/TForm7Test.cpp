// The frequency table editor in a temporary working folder: start-up from the two files,
// committing typed rows, deleting and clearing, the parameter edits, generation, and what
// becomes of damaged, missing and unwritable files.

#include "ListFolder.h"

#include "video/TForm7.h"
#include "video/VideoControls.h"

#include "ui/FormControls.h"
#include "ui/RecordingDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The folder comes from the ORVENNA_SOURCE_DIR macro, joined to "/Data/" as adjacent literals at
// compile time, so this reads the source tree's files and not the ones in the working folder.
QString ShippedData(const char* name) {
    return QStringLiteral(ORVENNA_SOURCE_DIR "/Data/") + QLatin1String(name);
}

// Built once by a lambda called on the spot. The loop gives 46 values from 1350 to 1800; leaving
// out 1520 to 1660, both ends included, drops 15 of them, so the list has 31 lines: 17 up to 1510
// and 14 from 1670.
const QByteArray kDefaultList = [] {
    QByteArray bytes;
    for (int f = 1350; f <= 1800; f += 10)
        if (f < 1520 || f > 1660)
            bytes += QByteArray::number(f) + "\r\n";
    return bytes;
}();

// Members are destroyed in reverse order, so the editor goes first, while the dialogs, the box
// record and the main window it works with still exist. Keep it declared last.
class EditorTest : public ListFolderTest {
protected:
    QByteArray WorkingFile() const { return ReadData("FreqList.txt"); }
    QByteArray ForbiddenFile() const { return ReadData("FreqTabuList.txt"); }

    // The editor created as at start-up, over the files as they are now.
    void Open(const QByteArray& list, const QByteArray& forbidden = "0\r\n") {
        // Both files must be on disk before the editor is created, because FormCreate reads them.
        // Calling this again overwrites both files and replaces the editor, but leaves the
        // recorded boxes as they are.
        WriteData("FreqList.txt", list);
        WriteData("FreqTabuList.txt", forbidden);
        OpenAsIs();
    }
    void OpenAsIs() {
        // The working folder is handed over as a path, so a second call in the same test acts as
        // the next start of the program over whatever files the first editor left.
        editor = std::make_unique<video::TForm7>(dialogs, work.QPath());
        // Connected before FormCreate so that the list loaded at start-up also reaches the main
        // list; connected later, the first publication would be missed and the box would keep its
        // own items.
        QObject::connect(&editor->Tables(), &video::FrequencyTableEditor::WorkingListChanged,
                         &mainList, [this](const QStringList& frequencies) {
                             video::ShowWorkingList(mainList, frequencies);
                         });
        editor->FormCreate();
        editor->show();
    }

    QStringList MainItems() const {
        QStringList items;
        for (int i = 0; i < mainList.count(); ++i)
            items << mainList.itemText(i);
        return items;
    }
    // Column `column` of the data rows.
    static QStringList Column(const ui::StringGrid& grid, int column) {
        // Row 0 is the heading and the last row is the empty one for new entries, so both are
        // skipped. With a row count of 5 this returns rows 1 to 3.
        QStringList texts;
        for (int r = 1; r < grid.RowCount() - 1; ++r)
            texts << grid.Cell(r, column);
        return texts;
    }
    // Return commits the typed row, and the grid handles the key before this call comes back, so a
    // test can check the files on the next line.
    static void Enter(ui::StringGrid& grid) { QTest::keyClick(&grid, Qt::Key_Return); }
    // Sends the focus-out event straight to the widget. This triggers the commit on leaving
    // without needing an active window or a second widget to take the focus.
    static void Leave(QWidget& widget) {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(&widget, &out);
    }
    // Sets the three parameters as text, without Return or a focus change, and then presses the
    // generate button. Values the edits would turn down on commit can therefore reach the
    // generation itself.
    void Generate(const QString& fmin, const QString& fmax, const QString& step) {
        editor->LabeledEdit1->setText(fmin);
        editor->LabeledEdit2->setText(fmax);
        editor->LabeledEdit3->setText(step);
        editor->SpeedButton1->click();
    }

    // One line per dialog shown, in order, beginning with "message: " or "error: ". Nothing
    // empties it between openings, so tests clear it before counting again.
    QStringList boxes;
    ui::RecordingDialogs dialogs{[this](const QString& line) { boxes << line; }};
    QWidget mainWindow;
    // The box begins with 46 items of its own, 1350 to 1800 in steps of 10. That number shows
    // later whether a start without a working list left it alone.
    QComboBox& mainList =
        *ui::MakeDropDown(&mainWindow, "CBFreqVid", ui::NumberItems(1350, 1800, 10));
    std::unique_ptr<video::TForm7> editor;
};

// The shipped files are first checked against the expected bytes, so a changed default list fails
// here and not as a puzzling row count further down.
TEST_F(EditorTest, StartUpReadsTheShippedFilesIntoBothTablesAndTheMainList) {
    ASSERT_TRUE(QFile::copy(ShippedData("FreqList.txt"), DataPath("FreqList.txt")));
    ASSERT_TRUE(QFile::copy(ShippedData("FreqTabuList.txt"), DataPath("FreqTabuList.txt")));
    EXPECT_EQ(WorkingFile(), kDefaultList);
    EXPECT_EQ(ForbiddenFile(), QByteArray("0\r\n"));
    OpenAsIs();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(editor->Tables().VideoFreqCount(), 31);
    EXPECT_EQ(editor->Tables().ForbiddenRangeCount(), 0);
    // Each grid has a heading row and an empty last row besides its entries: 31 + 2 = 33 here, and
    // 0 + 2 = 2 for the forbidden ranges.
    EXPECT_EQ(editor->StringGrid2->RowCount(), 33);
    EXPECT_EQ(editor->StringGrid1->RowCount(), 2);
    EXPECT_EQ(editor->StringGrid2->Cell(0, 1), "F, МГц");
    EXPECT_EQ(editor->StringGrid1->Cell(0, 0), "Fmin, МГц");
    EXPECT_EQ(editor->StringGrid2->Cell(31, 0), "31");
    EXPECT_EQ(editor->StringGrid2->Cell(31, 1), "1800");
    // Row 32 is the empty row after the 31 entries, where a new frequency is typed.
    EXPECT_EQ(editor->StringGrid2->Cell(32, 1), "");
    EXPECT_EQ(mainList.count(), 31);
    EXPECT_EQ(mainList.currentText(), "1350");
    EXPECT_EQ(editor->StringGrid1->columnWidth(0), editor->StringGrid1->columnWidth(1));
    EXPECT_GT(editor->StringGrid1->columnWidth(0), 100);
}

// The number of entries and the exact bytes are given separately, so the grid and the counter are
// checked apart from the file. The file bytes also serve as the expected content of the main list.
struct GenerationCase {
    const char* name;
    QByteArray forbidden;
    const char* fmin;
    const char* fmax;
    const char* step;
    int count;
    QByteArray file;
};

TEST_F(EditorTest, GenerationSkipsForbiddenRangesAndTheBand) {
    QByteArray without1400 = kDefaultList;
    // Both edges of a forbidden range are excluded, so 1400, 1410 and 1420 all go and 31 entries
    // become 28.
    without1400.replace("1400\r\n1410\r\n1420\r\n", "");
    // The last case ends at 1355, which the step of 10 passes over: 1350 fits, 1360 is already too
    // high, and one entry remains.
    const GenerationCase cases[] = {
        {"defaults", "0\r\n", "1350", "1800", "10", 31, kDefaultList},
        {"forbidden 1400 to 1420", "1\r\n1400\t1420\t\r\n", "1350", "1800", "10", 28, without1400},
        {"one entry", "0\r\n", "1350", "1355", "10", 1, "1350\r\n"},
    };
    for (const GenerationCase& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // The list starts with a single 1700, so the exact comparison below also proves that
        // generation replaces the old entries and does not add to them.
        Open("1700\r\n", c.forbidden);
        Generate(c.fmin, c.fmax, c.step);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        EXPECT_EQ(editor->Tables().VideoFreqCount(), c.count);
        EXPECT_EQ(editor->StringGrid2->RowCount(), c.count + 2);
        EXPECT_EQ(editor->StringGrid2->Cell(c.count, 0), QString::number(c.count));
        EXPECT_EQ(WorkingFile(), c.file);
        // Joining puts a line end between the items but not after the last one, so one is appended
        // to match the file's form.
        EXPECT_EQ(MainItems().join("\r\n") + "\r\n", QString::fromLatin1(c.file));
        EXPECT_EQ(mainList.currentIndex(), 0);
        // Committed first: with no range yet, the selected row 1 is the empty row, which
        // becomes an empty range.
        EXPECT_EQ(ForbiddenFile(),
                  c.forbidden == "0\r\n" ? QByteArray("1\r\n\t\t\r\n") : c.forbidden);
    }
}

TEST_F(EditorTest, GenerationThatCannotWorkIsRefusedAndTouchesNoFile) {
    // A zero step, an empty step, an empty lower limit, and a range that would need nearly a
    // hundred million rows.
    const char* params[][3] = {
        {"1350", "1800", "0"}, {"1350", "1800", ""}, {"", "1800", "10"}, {"1", "99999999", "1"}};
    // Opened once for all the cases: a refusal leaves the files and tables unchanged, so each case
    // starts from the same state as the first.
    Open("1700\r\n", "1\r\n1400\t1420\t\r\n");
    for (const auto& p : params) {
        SCOPED_TRACE(std::string(p[0]) + "/" + p[1] + "/" + p[2]);
        boxes.clear();
        Generate(p[0], p[1], p[2]);
        // Fatal on purpose, because the next line reads the first box and needs it to exist.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains("Таблицю не сформовано")) << boxes[0].toStdString();
        EXPECT_EQ(WorkingFile(), QByteArray("1700\r\n"));
        EXPECT_EQ(ForbiddenFile(), QByteArray("1\r\n1400\t1420\t\r\n"));
        EXPECT_EQ(MainItems(), QStringList({"1700"}));
        // The counter still matches the old single entry, so the refusal comes before the table in
        // memory is touched, not just before the files are.
        EXPECT_EQ(editor->Tables().VideoFreqCount(), 1);
    }
}

TEST_F(EditorTest, TypedFrequencyIsClampedSortedRenumberedAndPublished) {
    Open("1350\r\n1700\r\n");
    ui::StringGrid& grid = *editor->StringGrid2;
    // 1600 lies inside the band from 1520 to 1660 and is moved to its lower edge. 1520 is then
    // sorted between 1350 and 1700, the numbers in column 0 are rewritten, and a new empty row 4
    // brings the row count to 5.
    grid.TypeIntoCell(3, 1, "1600"); // the empty row
    Enter(grid);
    EXPECT_EQ(Column(grid, 1), QStringList({"1350", "1520", "1700"}));
    EXPECT_EQ(Column(grid, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cell(4, 1), "");
    EXPECT_EQ(editor->Tables().VideoFreqCount(), 3);
    EXPECT_EQ(WorkingFile(), QByteArray("1350\r\n1520\r\n1700\r\n"));
    EXPECT_EQ(MainItems(), QStringList({"1350", "1520", "1700"}));

    // Values outside 1350 to 1800 move to the nearer limit. The band's own edges, 1520 and 1660,
    // are kept when typed, although generation leaves them out. A decimal comma is accepted and
    // the text is stored as typed.
    const std::pair<const char*, const char*> typed[] = {{"1300", "1350"},
                                                         {"1900", "1800"},
                                                         {"1520", "1520"},
                                                         {"1660", "1660"},
                                                         {"1400,5", "1400,5"}};
    for (const auto& [text, kept] : typed) {
        // A fresh one-line list for each value, with row 1 overwritten, so the file must hold
        // exactly the kept value. These commits go through leaving the grid, while the one above
        // used Return.
        Open("1750\r\n");
        editor->StringGrid2->TypeIntoCell(1, 1, text);
        Leave(*editor->StringGrid2);
        EXPECT_EQ(editor->StringGrid2->Cell(1, 1), kept) << text;
        EXPECT_EQ(WorkingFile(), QByteArray(kept) + "\r\n") << text;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // Leaving with the empty row selected and nothing typed adds 1350.
    Open("1700\r\n");
    // setCurrentCell counts data rows from 0, without the heading, while Cell and TypeIntoCell
    // count the heading as row 0. Index 1 here is therefore grid row 2.
    editor->StringGrid2->setCurrentCell(1, 1); // row 2, the empty row
    Leave(*editor->StringGrid2);
    EXPECT_EQ(WorkingFile(), QByteArray("1350\r\n1700\r\n"));
}

// The conversion fails before anything is stored, so neither the file nor the main list sees the
// bad row. The box starts with "error: ", unlike the "message: " of an ordinary refusal.
TEST_F(EditorTest, ATypedCellThatIsNotANumberStopsTheCommit) {
    Open("1700\r\n");
    editor->StringGrid2->TypeIntoCell(2, 1, "12x");
    Enter(*editor->StringGrid2);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("error: ")) << boxes[0].toStdString();
    EXPECT_EQ(WorkingFile(), QByteArray("1700\r\n"));
    EXPECT_EQ(MainItems(), QStringList({"1700"}));
}

TEST_F(EditorTest, DeletingAndClearing) {
    // The first line of the forbidden file is the number of ranges, and each edge is followed by a
    // tab. A deletion must rewrite that count along with the lines.
    Open("1350\r\n1360\r\n1370\r\n", "3\r\n1400\t1420\t\r\n1450\t1460\t\r\n1700\t1710\t\r\n");
    editor->StringGrid1->setCurrentCell(1, 0); // row 2
    editor->N1->trigger();
    EXPECT_EQ(ForbiddenFile(), QByteArray("2\r\n1400\t1420\t\r\n1700\t1710\t\r\n"));
    EXPECT_EQ(editor->Tables().ForbiddenRangeCount(), 2);
    EXPECT_EQ(editor->StringGrid1->RowCount(), 4);

    // The empty row selected: nothing removed, the file written all the same.
    editor->StringGrid1->setCurrentCell(2, 0); // row 3
    // With the file removed, its return after the deletion proves that it was written, since the
    // content would be the same either way.
    QFile::remove(DataPath("FreqTabuList.txt"));
    editor->N1->trigger();
    EXPECT_EQ(ForbiddenFile(), QByteArray("2\r\n1400\t1420\t\r\n1700\t1710\t\r\n"));

    // Working table: the numbers stay 1, 2, ...; the last row deleted directly.
    editor->StringGrid2->setCurrentCell(0, 1); // row 1
    editor->N3->trigger();
    EXPECT_EQ(Column(*editor->StringGrid2, 1), QStringList({"1360", "1370"}));
    EXPECT_EQ(Column(*editor->StringGrid2, 0), QStringList({"1", "2"}));
    EXPECT_EQ(WorkingFile(), QByteArray("1360\r\n1370\r\n"));
    EXPECT_EQ(MainItems(), QStringList({"1360", "1370"}));
    editor->StringGrid2->setCurrentCell(1, 1); // row 2, the last entry
    editor->N3->trigger();
    EXPECT_EQ(WorkingFile(), QByteArray("1360\r\n"));
    EXPECT_EQ(editor->Tables().VideoFreqCount(), 1);

    // The working list has no count line, so clearing it leaves a file of zero bytes, whereas the
    // cleared forbidden list below still holds its count, "0". The grid keeps its heading and
    // empty row.
    editor->N4->trigger();
    EXPECT_EQ(WorkingFile(), QByteArray());
    EXPECT_EQ(mainList.count(), 0);
    EXPECT_EQ(editor->StringGrid2->RowCount(), 2);
    editor->N2->trigger();
    EXPECT_EQ(ForbiddenFile(), QByteArray("0\r\n"));
    EXPECT_EQ(editor->Tables().ForbiddenRangeCount(), 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // Closing with an empty list says so; the window is hidden either way.
    editor->close();
    // The whole record is compared, which works because it was checked to be empty just above.
    EXPECT_EQ(boxes, QStringList({"message: Не введено ні однієї частоти!"}));
    EXPECT_FALSE(editor->isVisible());
    Open("1350\r\n");
    // Removes the message left by the previous close, so the check below concerns this closing
    // alone.
    boxes.clear();
    editor->close();
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(EditorTest, TypedForbiddenRangesAreSortedByTheirLowerEdge) {
    Open("1350\r\n", "1\r\n1700\t1710\t\r\n");
    // Both cells of the empty row are filled before the single Return, which commits the row as
    // one range. Sorting then puts 1400 ahead of the 1700 that was loaded first.
    editor->StringGrid1->TypeIntoCell(2, 0, "1400");
    editor->StringGrid1->TypeIntoCell(2, 1, "1420");
    Enter(*editor->StringGrid1);
    EXPECT_EQ(ForbiddenFile(), QByteArray("2\r\n1400\t1420\t\r\n1700\t1710\t\r\n"));
    EXPECT_EQ(editor->StringGrid1->RowCount(), 4);
}

// The edges of a range are not checked: typed as text, saved and loaded as stored. Generation,
// which reads them as numbers, stops at such an edge before it commits anything.
TEST_F(EditorTest, ARangeEdgeThatIsNotANumberIsKeptAndStopsGenerationWithNothingWritten) {
    Open("1350\r\n1700\r\n", "0\r\n");
    editor->StringGrid1->TypeIntoCell(1, 0, "1500");
    editor->StringGrid1->TypeIntoCell(1, 1, "1510 МГц");
    Enter(*editor->StringGrid1);
    // The file holds one byte per letter: the last three bytes before the tab are the typed МГц in
    // Windows-1251. A change of encoding would break both this comparison and the reading back
    // below.
    const QByteArray stored("1\r\n1500\t1510 \xCC\xC3\xF6\t\r\n");
    EXPECT_EQ(ForbiddenFile(), stored);

    OpenAsIs(); // the next start
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(editor->Tables().ForbiddenRangeCount(), 1);
    // The same text comes back after a restart, so saving and loading use the same encoding, and
    // an edge that is not a number does not count as damage.
    EXPECT_EQ(editor->StringGrid1->Cell(1, 1), "1510 МГц");

    // A typed working row is waiting to be committed: it stays uncommitted too.
    editor->StringGrid2->TypeIntoCell(3, 1, "1600");
    Generate("1350", "1800", "10");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("error: ") && boxes[0].contains("1510"))
        << boxes[0].toStdString();
    EXPECT_EQ(WorkingFile(), QByteArray("1350\r\n1700\r\n"));
    EXPECT_EQ(ForbiddenFile(), stored);
    EXPECT_EQ(MainItems(), QStringList({"1350", "1700"}));
}

TEST_F(EditorTest, MissingAndDamagedFilesAreReportedAndNothingIsLost) {
    // No working list: the main list keeps its own items, the forbidden ranges still load.
    WriteData("FreqTabuList.txt", "1\r\n1400\t1420\t\r\n");
    // One box is expected, for the missing list alone: the forbidden file is read independently of
    // the first one's failure.
    OpenAsIs();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("Data/FreqList.txt")) << boxes[0].toStdString();
    // All 46 of the box's own items are still there, so a failed load must not publish an empty
    // working list.
    EXPECT_EQ(mainList.count(), 46);
    EXPECT_EQ(editor->Tables().VideoFreqCount(), 0);
    EXPECT_EQ(editor->Tables().ForbiddenRangeCount(), 1);
    // A later commit keeps the ranges that were in the file.
    editor->StringGrid1->setCurrentCell(0, 0);
    Leave(*editor->StringGrid1);
    EXPECT_EQ(ForbiddenFile(), QByteArray("1\r\n1400\t1420\t\r\n"));

    // A damaged forbidden-range file: the good lines load, the rest is reported.
    boxes.clear();
    // The declared count is far above the number of lines. Loading takes the ranges it finds,
    // skips the unreadable line and sizes the grid by the result: 2 ranges plus heading and empty
    // row make 4.
    Open("1350\r\n", "999999999\r\n1400\t1420\t\r\nrubbish\r\n1700\t1710\t\r\n");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("Data/FreqTabuList.txt")) << boxes[0].toStdString();
    EXPECT_EQ(editor->Tables().ForbiddenRangeCount(), 2);
    EXPECT_EQ(editor->StringGrid1->Cell(2, 0), "1700");
    EXPECT_EQ(editor->StringGrid1->RowCount(), 4);

    boxes.clear();
    // Without a readable count no range is loaded, and the complaint is still a single box.
    Open("1350\r\n", "x\r\n");
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(editor->Tables().ForbiddenRangeCount(), 0);
}

// A list that loaded with a complaint would lose what did not load at its next rewrite: its
// original is kept beside it first, and the start-up message says where.
TEST_F(EditorTest, ADamagedListIsKeptBesideItselfBeforeItsFirstRewrite) {
    QByteArray huge;
    // Adds lines of 6 bytes until the size passes 1 MiB. It stops at 174763 lines, or 1048578
    // bytes, just 2 over the limit.
    while (huge.size() <= 1024 * 1024)
        huge += "1350\r\n";
    // The last field shows how much was loaded in each case: one range when the count says 1,
    // nothing without a count or above the size limit, and the two good lines around an unreadable
    // one.
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;
        QByteArray rewritten; // after a deletion of nothing
    } cases[] = {
        {"count 1, four ranges", "FreqTabuList.txt",
         "1\r\n1400\t1420\t\r\n1430\t1440\t\r\n1450\t1460\t\r\n1470\t1480\t\r\n",
         "1\r\n1400\t1420\t\r\n"},
        {"count not a number", "FreqTabuList.txt", "x\r\n1400\t1420\t\r\n", "0\r\n"},
        {"working list over 1 MiB", "FreqList.txt", huge, ""},
        {"a line that is not a number", "FreqList.txt", "1350\r\nroot:x:0:0\r\n1360\r\n",
         "1350\r\n1360\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder for each case, since a copy left by the previous one would also match
        // the search below and spoil the count.
        ASSERT_TRUE(QDir(DataPath("")).removeRecursively() && QDir(work.QPath()).mkdir("Data"));
        boxes.clear();
        const bool forbidden = QByteArray(c.file) == "FreqTabuList.txt";
        // The damage goes into one file and the other gets valid content, so exactly one complaint
        // and one copy can be expected.
        Open(forbidden ? QByteArray("1350\r\n") : c.bytes,
             forbidden ? c.bytes : QByteArray("0\r\n"));
        const QStringList copies =
            QDir(DataPath("")).entryList({QString(c.file) + ".damaged-*"}, QDir::Files);
        ASSERT_EQ(copies.size(), 1) << boxes.join('\n').toStdString();
        // The copy's name ends in a stamp of eight digits, a hyphen and six digits, and nothing
        // may follow it.
        EXPECT_TRUE(QRegularExpression(QString("^") + c.file + "\\.damaged-\\d{8}-\\d{6}$")
                        .match(copies[0])
                        .hasMatch())
            << copies[0].toStdString();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].endsWith("Пошкоджений файл збережено як Data/" + copies[0] + "."))
            << boxes[0].toStdString();

        // A deletion of nothing rewrites the file from what loaded; the copy stays whole.
        if (forbidden) {
            // Data rows are counted from 0, so an index equal to the number of entries selects the
            // empty row. With one range loaded, index 1 is grid row 2.
            editor->StringGrid1->setCurrentCell(editor->Tables().ForbiddenRangeCount(), 0);
            editor->N1->trigger();
        } else {
            editor->StringGrid2->setCurrentCell(editor->Tables().VideoFreqCount(), 1);
            editor->N3->trigger();
        }
        EXPECT_EQ(ReadData(c.file), c.rewritten);
        EXPECT_EQ(ReadData(copies[0].toLatin1().constData()), c.bytes);

        // The same damage at the next start is not copied again.
        WriteData(c.file, c.bytes);
        boxes.clear();
        // The second start must recognise the existing copy: the folder listing stays the same,
        // and the message changes to say the file has already been kept, naming that same copy.
        OpenAsIs();
        EXPECT_EQ(QDir(DataPath("")).entryList({QString(c.file) + ".damaged-*"}, QDir::Files),
                  copies);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].endsWith("Пошкоджений файл уже збережено як Data/" + copies[0] + "."))
            << boxes[0].toStdString();
    }
}

// Temporaries a kill during a rewrite left beside the lists go at the next start; other files
// stay.
TEST_F(EditorTest, LeftoverTemporariesOfTheListsAreRemovedAtStartUp) {
    // The two names to be removed end in six letters. The other two show the limits of the match:
    // a different extension stays, and so does a six-character ending that contains digits.
    for (const char* name : {"FreqList.txt.AbCdEf", "FreqTabuList.txt.zYxWvU", "FreqList.txt.bak",
                             "FreqList.txt.12ab34"})
        WriteData(name, "1350\r\n");
    Open("1350\r\n");
    EXPECT_EQ(QDir(DataPath("")).entryList(QDir::Files, QDir::Name),
              QStringList(
                  {"FreqList.txt", "FreqList.txt.12ab34", "FreqList.txt.bak", "FreqTabuList.txt"}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// A FIFO in a list's place would hold the console at start-up; it is refused, and a later
// commit does not put a regular file in its place.
TEST_F(EditorTest, AListThatIsNotARegularFileIsNeitherReadNorReplaced) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(DataPath("FreqTabuList.txt")).constData(), 0600), 0);
    // Written directly and not through Open, which would also open the FIFO for writing and wait
    // there for a reader.
    WriteData("FreqList.txt", "1350\r\n");
    OpenAsIs();
    EXPECT_EQ(boxes, QStringList({"message: Не вдалося прочитати файл Data/FreqTabuList.txt: не "
                                  "звичайний файл (іменований канал (FIFO))"}));
    // The refused file does not hold up the other one: the working list still loads and is
    // published.
    EXPECT_EQ(MainItems(), QStringList({"1350"}));
    boxes.clear();
    editor->StringGrid1->setCurrentCell(0, 0);
    Leave(*editor->StringGrid1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(
        "message: Не вдалося записати файл Data/FreqTabuList.txt: не звичайний файл"))
        << boxes[0].toStdString();
    // The refusal to write must leave the place as it was, so there must be no regular file there
    // even after the commit.
    EXPECT_FALSE(QFileInfo(DataPath("FreqTabuList.txt")).isFile());
}

TEST_F(EditorTest, AFileThatCannotBeWrittenIsReportedAndTheMainListStays) {
    Open("1350\r\n1360\r\n");
    // The folder is removed after loading, so start-up succeeds and the failure comes at the first
    // write.
    ASSERT_TRUE(QDir(DataPath("")).removeRecursively());
    Generate("1350", "1800", "10");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("message: Не вдалося записати файл Data/FreqList.txt"))
        << boxes[0].toStdString();
    // The new list is published after a successful write, so the main list keeps showing what was
    // last stored. The editor does not create the missing folder again either.
    EXPECT_EQ(MainItems(), QStringList({"1350", "1360"}));
    EXPECT_FALSE(QDir(DataPath("")).exists());
}

TEST_F(EditorTest, ParameterEditsTakeDigitsAndKeepTheirLimits) {
    Open("1350\r\n");
    ui::LineEdit& fmin = *editor->LabeledEdit1->Edit();
    fmin.clear();
    // Sent as single key presses, because the digit filter works on typed input: the dot and the x
    // are dropped and 1405 remains. The text stays red until it is committed.
    QTest::keyClicks(&fmin, "14.0x5");
    EXPECT_EQ(fmin.text(), "1405"); // only digits get in
    EXPECT_EQ(fmin.palette().color(QPalette::Text), QColor(Qt::red));
    Leave(fmin);
    EXPECT_EQ(editor->Tables().VideoFreqMin(), 1405.0);
    EXPECT_EQ(fmin.palette().color(QPalette::Text), QColor(Qt::black));

    struct Case {
        ui::LabeledEdit* edit;
        const char* typed;
        const char* shown;
    };
    // The order matters, as each case builds on the values accepted so far. A refused value brings
    // back the last accepted one: Fmin 1600 falls back to 1405 because Fmax has just become 1500,
    // and steps of 0 and 101 fall back to 10.
    const Case cases[] = {
        {editor->LabeledEdit1, "5", "1405"},    {editor->LabeledEdit1, "", "1405"},
        {editor->LabeledEdit2, "1400", "1800"}, // below Fmin
        {editor->LabeledEdit2, "1500", "1500"}, {editor->LabeledEdit1, "1600", "1405"},
        {editor->LabeledEdit3, "0", "10"},      {editor->LabeledEdit3, "101", "10"},
        {editor->LabeledEdit3, "25", "25"},
    };
    for (const Case& c : cases) {
        c.edit->setText(c.typed);
        QTest::keyClick(c.edit->Edit(), Qt::Key_Return);
        EXPECT_EQ(c.edit->text(), c.shown) << c.typed;
    }
    // The accepted values must reach the tables as numbers and not just appear in the edits.
    EXPECT_EQ(editor->Tables().VideoFreqMax(), 1500.0);
    EXPECT_EQ(editor->Tables().VideoFreqStep(), 25.0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

} // namespace
