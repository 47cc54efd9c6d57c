// The string grid: header row 0, fixed columns, the events its handlers rely on, and how the
// scenario runner reaches its cells.

#include "ui/StringGrid.h"
#include "ui/ScenarioRunner.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Both widgets share one window so that focus has somewhere to go when it leaves the grid. The
// grid's signals are written to `trace` in the order they fire, and tests compare that list whole,
// so an extra or a missing event fails them.
class StringGridTest : public ::testing::Test {
protected:
    StringGridTest() {
        // The window's object name and the grid's name together form the address used in scenario
        // lines, `TForm7.StringGrid2`.
        window.setObjectName("TForm7");
        auto* layout = new QVBoxLayout(&window);
        grid = new ui::StringGrid("StringGrid2", 2, 1, &window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        // Four rows counting the header. Rows 1 and 2 get values and row 3 stays empty for the
        // tests to type into.
        grid->SetRowCount(4);
        grid->SetCell(0, 1, "F, МГц");
        grid->SetCell(1, 1, "1350");
        grid->SetCell(2, 1, "1700");
        QObject::connect(grid, &ui::StringGrid::SelectCell, [this](int row, int column) {
            trace << QString("select %1,%2").arg(row).arg(column);
        });
        QObject::connect(grid, &ui::StringGrid::KeyDown, [this](int key) {
            if (key == Qt::Key_Return) {
                // What the editor's commit does: the row is rewritten at once.
                trace << "enter " + grid->Cell(3, 1);
                // The cell is rewritten while its editor is still open and holds the typed text,
                // so a late commit by the editor would put that text back.
                grid->SetCell(3, 1, "1520");
            }
        });
        QObject::connect(grid, &ui::StringGrid::Exited, [this] { trace << "exit"; });
        window.show();
    }

    QWidget window;
    // Raw pointers: `grid` and `other` are children of `window`, which deletes them.
    ui::StringGrid* grid;
    QLineEdit* other;
    QStringList trace;
};

TEST_F(StringGridTest, RowZeroIsTheHeaderAndFixedColumnsAreNotEditable) {
    // `RowCount` includes the header and Qt's own `rowCount` does not, so Qt's row r is row r + 1
    // for `Cell` and `SetCell`.
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->Cell(0, 1), "F, МГц");
    EXPECT_EQ(grid->Cell(2, 1), "1700");
    EXPECT_EQ(grid->Cell(9, 1), ""); // outside reads empty
    // Qt row 0 is the first data row here. Column 0 is the one fixed column, column 1 is editable.
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(0, 1)->flags() & Qt::ItemIsEditable);
    grid->SetRowCount(2);
    EXPECT_EQ(grid->RowCount(), 2);
    // Cells are joined by a tab and rows by a line feed. Each row starts with a tab because its
    // fixed cell is empty.
    EXPECT_EQ(grid->AllText(), "\tF, МГц\n\t1350");
}

// Both tables of the frequency editor remove their rows this way: the numbered one keeps its
// numbers in the fixed column.
TEST(StringGridRows, RemovingARowMovesTheRowsBelowUpInTheEditableColumns) {
    // The rows start as 1/1350, 2/1360, 3/1370. With one fixed column, removing row 2 moves 1370
    // up beside the number 2. With no fixed column, the first column moves too, so removing row 1
    // leaves 2/1360 and 3/1370.
    const struct {
        int fixed;
        int row;
        const char* after;
    } cases[] = {
        {1, 2, "\tF\n1\t1350\n2\t1370\n\t"},
        {1, 3, "\tF\n1\t1350\n2\t1360\n\t"},
        {0, 1, "\tF\n2\t1360\n3\t1370\n\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fixed) + " fixed, row " + std::to_string(c.row));
        ui::StringGrid grid("StringGrid", 2, c.fixed);
        grid.SetRowCount(5); // three rows in use and the empty row
        grid.SetCell(0, 1, "F");
        for (int r = 1; r <= 3; ++r) {
            grid.SetCell(r, 0, QString::number(r));
            grid.SetCell(r, 1, QString::number(1340 + 10 * r));
        }
        // 3 is the last row in use. The count falls from 5 to 4: the header, two entries and the
        // empty row.
        grid.RemoveRow(c.row, 3);
        EXPECT_EQ(grid.RowCount(), 4);
        EXPECT_EQ(grid.AllText(), c.after);
    }
}

TEST_F(StringGridTest, EnterInTheEditorGivesTheHandlerTheTypedTextAndKeepsItsChange) {
    grid->setFocus();
    // Qt row 2 is grid row 3, which is why the trace reads `select 3,1`.
    grid->setCurrentCell(2, 1);
    grid->editItem(grid->item(2, 1));
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, "1600");
    EXPECT_EQ(grid->Cell(3, 1), "1600"); // the cell follows the typing
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor's own commit comes later: it must not undo
    QApplication::processEvents();
    EXPECT_EQ(grid->Cell(3, 1), "1520");
    // `enter 1600` shows that the handler already read the typed text from the cell, before its
    // own 1520 replaced it.
    EXPECT_EQ(trace, QStringList({"select 3,1", "enter 1600"}));
}

TEST_F(StringGridTest, LeavingTheGridOrItsEditorIsOneExit) {
    window.activateWindow();
    // Qt delivers focus changes only in an active window, so without this wait the exit might not
    // be reported.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    grid->editItem(grid->item(0, 1));
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    EXPECT_FALSE(trace.contains("exit")); // into its own editor is not leaving
    other->setFocus();
    EXPECT_EQ(trace.count("exit"), 1);
}

TEST_F(StringGridTest, ScenarioCellsAreTypedIntoDataRowsOnly) {
    orv::ExchangeLog log;
    QStringList printed;
    // Dialogs and runner write to the same list, so an unexpected dialog would also break the
    // comparison of `printed`.
    ui::RecordingDialogs dialogs([&](const QString& line) { printed << line; });
    QWidget main;
    main.setObjectName("TForm1");
    ui::ScenarioRunner runner({&main, &window}, log, dialogs,
                              [&](const QString& line) { printed << line; });
    // A script that succeeds returns 0. Its lines must raise the same events as a user's typing,
    // which the trace check below confirms.
    ASSERT_EQ(runner.RunText("cell TForm7.StringGrid2 3 1 1600\n"
                             "key TForm7.StringGrid2 enter\n"
                             "leave TForm7.StringGrid2\n"
                             "show TForm7.StringGrid2 count cells\n"),
              0)
        << runner.Failure().toStdString();
    EXPECT_EQ(trace, QStringList({"select 3,1", "enter 1600", "exit"}));
    // The count includes the header. Tabs and line feeds are printed as backslash escapes, keeping
    // the table on one line, and the last cell is the handler's 1520 rather than the scripted
    // 1600.
    EXPECT_EQ(printed,
              QStringList({"TForm7.StringGrid2.count=4",
                           "TForm7.StringGrid2.cells=\\tF, МГц\\n\\t1350\\n\\t1700\\n\\t1520"}));
    // Row 0 is the header, so the line is refused: the result is 2 and `Failure` holds the reason.
    EXPECT_EQ(runner.RunText("cell TForm7.StringGrid2 0 1 x\n"), 2);
    EXPECT_TRUE(runner.Failure().contains("has no cell")) << runner.Failure().toStdString();
}

} // namespace
