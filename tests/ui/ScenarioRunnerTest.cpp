/*
 * Runs scripts through ScenarioRunner against real Qt widgets and compares two records: the trace,
 * written by the widgets' handlers, and the printed lines, written by the runner and its dialogs.
 * A script is text with one action per line, and its exit code separates a completed run, a line
 * that could not be performed and a completed run with unmet expectations. Controls are found by
 * object name, bare for the main window and with a "TForm2." prefix for the other one. The fixture
 * is built anew for each test, so widget states, queued answers and printed lines do not carry
 * over.
 */
#include "ui/ScenarioRunner.h"

#include "common/TempDir.h"

#include "ui/LineEdit.h"
#include "ui/PictureButton.h"
#include "ui/StatusPanels.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

namespace {

// Gives the new widget the object name that scripts use and adds it to the parent's layout. The
// parent must already have a layout, as it is used unchecked. The parent owns the widget, so
// callers do not delete it.
template <typename T> T* Named(QWidget* parent, const char* name) {
    auto* widget = new T(parent);
    widget->setObjectName(name);
    parent->layout()->addWidget(widget);
    return widget;
}

// A main window and one secondary window with one control of each kind the runner drives;
// every handler writes what it saw into the trace.
class Scenario : public ::testing::Test {
protected:
    // Both callbacks append to the same list, so the lines of boxes and of the runner keep their
    // common order in it.
    Scenario()
        : dialogs([this](const QString& line) { printed << line; }),
          runner({&main, &other}, log, dialogs, [this](const QString& line) { printed << line; }) {
        main.setObjectName("TForm1");
        other.setObjectName("TForm2");
        new QVBoxLayout(&main);
        new QVBoxLayout(&other);

        button = Named<QPushButton>(&main, "Button1");
        // The handler asks through the recording dialogs, so no real box blocks the test and the
        // trace shows which answer the handler received.
        QObject::connect(button, &QPushButton::clicked,
                         [this] { trace << (dialogs.AskYesNo("Ви впевнені?!!") ? "yes" : "no"); });
        box = Named<QCheckBox>(&main, "CheckBox1");
        QObject::connect(box, &QCheckBox::toggled,
                         [this](bool on) { trace << (on ? "on" : "off"); });
        radio1 = Named<QRadioButton>(&main, "RB_1");
        radio2 = Named<QRadioButton>(&main, "RB_2");
        auto* group = new QButtonGroup(&main);
        group->addButton(radio1);
        group->addButton(radio2);
        // RB_1 starts checked, which makes the first click on RB_2 a real change. The group is
        // exclusive by default, so that click also unchecks RB_1.
        radio1->setChecked(true);
        // toggled is also raised when a radio button loses its check, hence the test for on.
        QObject::connect(radio2, &QRadioButton::toggled, [this](bool on) {
            if (on)
                trace << "rb2";
        });
        // Named fits constructors that take just a parent. The latch needs more arguments, so it
        // is built and named by hand and stays out of the layout.
        latch = new ui::PictureButton(pictures, true, ui::LedPicture::LedRed, &main);
        latch->setObjectName("SBStatusBase");
        QObject::connect(latch, &QToolButton::clicked,
                         [this] { trace << (latch->isChecked() ? "down" : "up"); });
        edit = Named<ui::LineEdit>(&main, "Edit1");
        QObject::connect(edit, &QLineEdit::textChanged,
                         [this](const QString& t) { trace << "text:" + t; });
        QObject::connect(edit, &ui::LineEdit::KeyDown, [this](int key) {
            if (key == Qt::Key_Return)
                trace << "enter";
        });
        // A handler discards a key by setting the referenced character to null. The text action
        // does not pass through this filter: "12 5" arrives whole, with its blank.
        QObject::connect(edit, &ui::LineEdit::KeyPress, [](QChar& key) {
            if (!key.isDigit())
                key = QChar(); // digits only
        });
        QObject::connect(edit, &ui::LineEdit::Exited, [this] { trace << "exit"; });
        combo = Named<QComboBox>(&main, "ComboBox1");
        combo->addItems({"10", "20", "30"});
        // Qt raises activated for a user's choice and not when code sets the index, so a "pick" in
        // the trace shows that the runner acts as a user would.
        QObject::connect(combo, &QComboBox::activated,
                         [this](int i) { trace << "pick" + QString::number(i); });
        slider = Named<QSlider>(&main, "TrackBar");
        slider->setRange(0, 7);
        QObject::connect(slider, &QSlider::valueChanged,
                         [this](int v) { trace << "slide" + QString::number(v); });
        grid = Named<QTableWidget>(&main, "StringGrid1");
        grid->setRowCount(3);
        grid->setColumnCount(2);
        status = new ui::StatusPanels("StatusBar1", {180, 300}, &main);
        // The blank at the end of this text is printed by show but does not count in an expect.
        // The tests cover both.
        status->SetPanelText(1, "Серійний номер - ");
        menuItem = new QAction("Термінал...", &main);
        menuItem->setObjectName("N5");
        QObject::connect(menuItem, &QAction::triggered, [this] { other.show(); });
        otherCombo = Named<QComboBox>(&other, "CBComUnit1");
        otherCombo->addItems({"3", "7"});
    }

    int Run(const QString& script) { return runner.RunText(script); }

    // Members are constructed in the order declared: the windows, the log, the printed list and
    // the dialogs must stand before the runner, which takes references to them or writes to them.
    QWidget main;
    QWidget other;
    ui::LedPictures pictures;
    orv::ExchangeLog log;
    QStringList printed;
    QStringList trace;
    ui::RecordingDialogs dialogs;
    ui::ScenarioRunner runner;
    // These point to children of the two windows, which own and delete them. otherCombo is the one
    // that belongs to the second window.
    QPushButton* button;
    QCheckBox* box;
    QRadioButton* radio1;
    QRadioButton* radio2;
    ui::PictureButton* latch;
    ui::LineEdit* edit;
    QComboBox* combo;
    QSlider* slider;
    QTableWidget* grid;
    ui::StatusPanels* status;
    QAction* menuItem;
    QComboBox* otherCombo;
};

TEST_F(Scenario, ActionsRunTheControlsHandlersAsTheOperatorWould) {
    const int code = Run("# comment\n"
                         "\n"
                         "click CheckBox1\n"
                         "click CheckBox1\n"
                         "click RB_2\n"
                         "click RB_2\n" // already checked: nothing runs
                         "click SBStatusBase\n"
                         "click SBStatusBase\n"
                         "text Edit1 12 5\n"
                         "key Edit1 7\n"
                         "key Edit1 x\n" // discarded by the key press handler
                         "key Edit1 enter\n"
                         "leave Edit1\n"
                         "select ComboBox1 2\n"
                         "slide TrackBar 3\n"
                         "cell StringGrid1 2 1 1450\n"
                         "click N5\n"
                         "select TForm2.CBComUnit1 1\n");
    ASSERT_EQ(code, 0) << runner.Failure().toStdString();
    // The two clicks on the check box give "on" and "off", and the second click on RB_2 adds
    // nothing. Key 7 turns "12 5" into "12 57", while x is dropped before it changes the text and
    // so leaves no entry. The cell and the second window's combo box have no handler here, so they
    // are checked on the widgets below.
    EXPECT_EQ(trace, QStringList({"on", "off", "rb2", "down", "up", "text:12 5", "text:12 57",
                                  "enter", "exit", "pick2", "slide3"}));
    EXPECT_TRUE(radio2->isChecked());
    EXPECT_FALSE(radio1->isChecked());
    // The fixture sets the grid's size but creates no items, so this one exists because the cell
    // action made it. The script gives the row first and then the column, both counted from 0.
    EXPECT_EQ(grid->item(2, 1)->text(), "1450");
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(otherCombo->currentIndex(), 1);
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(Scenario, DisabledControlsIgnoreTheOperator) {
    slider->setEnabled(false);
    box->setEnabled(false);
    menuItem->setEnabled(false);
    // Acting on a disabled control is not a bad line: the action has no effect and the run goes on
    // with code 0. The last line works on an enabled edit and proves that the earlier ones did not
    // stop the script.
    ASSERT_EQ(Run("slide TrackBar 5\nclick CheckBox1\nclick N5\ntext Edit1 1\n"), 0);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(trace, QStringList({"text:1"}));
}

TEST_F(Scenario, YesNoBoxesTakeQueuedAnswersAndDefaultToNo) {
    // One queued answer serves one box. The first click uses up the "yes", the second finds the
    // queue empty and gets no, and the third takes the queued "no".
    ASSERT_EQ(Run("answer yes\nclick Button1\nclick Button1\nanswer no\nclick Button1\n"), 0);
    EXPECT_EQ(trace, QStringList({"yes", "no", "no"}));
    EXPECT_EQ(printed, QStringList(3, "message: Ви впевнені?!!"));
    // Called directly, the boxes print through the same callback. The line feed becomes a
    // backslash and an n, so a box with two lines still takes one printed line.
    dialogs.Message("a\nb");
    dialogs.ErrorReport("'x' is not a valid integer value");
    EXPECT_EQ(printed.mid(3),
              QStringList({"message: a\\nb", "error: 'x' is not a valid integer value"}));
}

TEST_F(Scenario, ShowPrintsTheAskedAttributesOrAllThatApply) {
    // setChecked raises toggled but not clicked, so the latch's handler does not run and the trace
    // stays empty.
    latch->setChecked(true);
    // Attributes are printed in the order asked. With none named, the panel prints text, enabled
    // and visible. The test shows neither window itself, yet the panel reads visible=true while
    // TForm2 reads false.
    ASSERT_EQ(Run("show SBStatusBase picture down\n"
                  "show StatusBar1.1\n"
                  "show ComboBox1 index count text\n"
                  "show TrackBar position enabled\n"
                  "show TForm2 visible\n"
                  "show TForm2.CBComUnit1 text\n"),
              0)
        << runner.Failure().toStdString();
    EXPECT_EQ(printed,
              QStringList({"SBStatusBase.picture=LedRed", "SBStatusBase.down=true",
                           "StatusBar1.1.text=Серійний номер - ", "StatusBar1.1.enabled=true",
                           "StatusBar1.1.visible=true", "ComboBox1.index=0", "ComboBox1.count=3",
                           "ComboBox1.text=10", "TrackBar.position=0", "TrackBar.enabled=true",
                           "TForm2.visible=false", "TForm2.CBComUnit1.text=3"}));
}

TEST_F(Scenario, LogLinesArePrintedWithControlCharactersEscaped) {
    log.AppendLogLine("Запит:");
    log.AppendLogLine("GET_TYPE\n");
    log.AppendLogLine("FR_HOPP_MASTER\r\tx");
    // The log action prints lines that were already there before the run began, so the test can
    // fill the log first.
    ASSERT_EQ(Run("log\n"), 0);
    EXPECT_EQ(printed,
              QStringList({"log: Запит:", "log: GET_TYPE\\n", "log: FR_HOPP_MASTER\\r\\tx"}));
}

// Whatever a control or a box holds, a printed line carries no raw control character (a
// terminal would act on it) and is not cut at a NUL.
TEST_F(Scenario, ControlCharactersOfShownTextsAndBoxesArePrintedEscaped) {
    // The NUL is joined as a QChar because a QString built from a C string ends at the first NUL.
    status->SetPanelText(1, QString("\x1b[2J\x07") + QChar(0) + "12:00:01");
    // 0x9B and 0x7F lie above the low control characters, so escaping just the codes below 0x20
    // would let them through.
    edit->setText(QString("MST_OFF") + QChar(0x9B) + "1m" + QChar(0x7F));
    // Slots run in the order they were connected, so the fixture's question is printed before
    // these two boxes.
    QObject::connect(button, &QPushButton::clicked, [this] {
        dialogs.Message(QString("Reply ") + QChar(0) + "\x1b]0;title\x07 end");
        // 0x85 must be escaped while é and Ї pass unchanged, so the rule cannot be to escape
        // whatever is not ASCII.
        dialogs.ErrorReport(QString("'\x01'") + QChar(0x85) + "é Ї");
    });
    ASSERT_EQ(Run("show StatusBar1.1 text\nshow Edit1 text\nclick Button1\n"), 0);
    EXPECT_EQ(printed, QStringList({"StatusBar1.1.text=\\x1b[2J\\x07\\x0012:00:01",
                                    "Edit1.text=MST_OFF\\x9b1m\\x7f", "message: Ви впевнені?!!",
                                    "message: Reply \\x00\\x1b]0;title\\x07 end",
                                    "error: '\\x01'\\x85é Ї"}));
}

TEST_F(Scenario, ALineThatCannotBePerformedStopsTheRunWithCodeTwo) {
    struct Case {
        const char* line;
        const char* why;
    };
    // Each why is a piece of the failure text. Several numbers sit one step past the end: the
    // combo box has items 0 to 2, the slider goes from 0 to 7 and the grid has rows 0 to 2.
    const Case cases[] = {
        {"frobnicate Button1", "unknown action"},
        {"click NoSuchControl", "no control named"},
        {"click", "needs a control name"},
        {"click ComboBox1", "cannot be clicked"},
        {"select ComboBox1 3", "has no item 3"},
        {"select ComboBox1 two", "needs an item index"},
        {"slide TrackBar 8", "position must be 0..7"},
        {"text TrackBar 5", "does not take text"},
        {"key Edit1 ctrl", "unknown key"},
        {"key Edit1 ctrl+", "unknown key"},
        {"key Edit1 hyper+b", "unknown key"},
        {"key Edit1 ctrl+bb", "unknown key"},
        {"key Edit1 f13", "unknown key"},
        {"controls Button1", "is not a window"},
        {"controls TForm2 now", "window name only"},
        {"cell StringGrid1 3 0 x", "has no cell"},
        {"answer maybe", "yes or no"},
        {"wait soon", "milliseconds"},
        {"show Button1 hue", "unknown attribute"},
        {"show Button1 colour", "has no colour"},
        {"close Button1", "not a secondary window"},
        {"close TForm1", "not a secondary window"},
        {"close TForm2 now", "takes a name only"},
        {"show Button1 picture", "has no picture"},
        {"show TForm3.Label1", "no control named"},
        {"expect Button1", "expect needs NAME.ATTR=VALUE"},
        {"expect log", "expect needs NAME.ATTR=VALUE"},
        {"expect Button1.hue=1", "unknown attribute"},
        {"expect Button1.picture=LedRed", "has no picture"},
        {"expect NoSuchControl.text=1", "no control named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(QString("click CheckBox1\n") + c.line + "\nclick CheckBox1\n"),
                  ui::ScenarioRunner::kExitBadLine);
        EXPECT_TRUE(runner.Failure().startsWith("line 2: ")) << runner.Failure().toStdString();
        EXPECT_TRUE(runner.Failure().contains(c.why)) << runner.Failure().toStdString();
    }
    // The line after the bad one never ran: every run toggled the box once.
    EXPECT_EQ(trace.size(), static_cast<qsizetype>(std::size(cases)));
}

TEST_F(Scenario, ExpectLinesThatHoldPrintNothingAndTheRunEndsWithCodeZero) {
    log.AppendLogLine("Запит:");
    log.AppendLogLine("GET_TYPE\n");
    // A leading "!" turns an expectation round. In these literals "\\n" is the escaped line feed
    // as it was printed, and the "\n" after it ends the script line. The expected log lines and
    // the message are asked for in the order they were printed. The "!error" line holds because
    // the same text was printed as a message.
    ASSERT_EQ(Run("click CheckBox1\n"
                  "expect CheckBox1.checked=true\n"
                  "expect !CheckBox1.checked=false\n"
                  "expect Edit1.colour=black\n"
                  // Blanks at the ends of a value are not compared.
                  "expect StatusBar1.1.text=Серійний номер -\n"
                  "log\n"
                  "click Button1\n"
                  "expect log: Запит:\n"
                  "expect log: GET_TYPE\\n\n"
                  "expect message: Ви впевнені?!!\n"
                  "expect !error: Ви впевнені?!!\n"
                  "expect !log: GET_STATE\\n\n"),
              ui::ScenarioRunner::kExitOk)
        << runner.Failure().toStdString();
    EXPECT_TRUE(runner.Unmet().isEmpty());
    // The expect lines add nothing here: the three entries come from the log action and the
    // button's question.
    EXPECT_EQ(printed, QStringList({"log: Запит:", "log: GET_TYPE\\n", "message: Ви впевнені?!!"}));
}

// Each unmet expectation is reported with its line; the run goes on to its end. Printed lines
// are expected in order: after the line the expectation before found, and after what was
// printed before an attribute's expectation.
TEST_F(Scenario, UnmetExpectationsAreReportedAndTheRunEndsWithCodeThree) {
    log.AppendLogLine("Запит:");
    log.AppendLogLine("GET_TYPE\n");
    EXPECT_EQ(Run("expect CheckBox1.checked=true\n"
                  "log\n"
                  "expect log: GET_TYPE\\n\n"
                  "expect log: Запит:\n"
                  "expect !log: GET_TYPE\\n\n"
                  "click CheckBox1\n"
                  "expect !CheckBox1.checked=true\n"
                  "click Button1\n"
                  "expect CheckBox1.checked=true\n"
                  "expect message: Ви впевнені?!!\n"
                  "expect error: Ви впевнені?!!\n"),
              ui::ScenarioRunner::kExitUnmet);
    EXPECT_EQ(trace, QStringList({"on", "no"})) << "the run went on to its end";
    EXPECT_EQ(runner.Unmet(),
              QStringList({
                  "line 1: CheckBox1.checked is \"false\", expected \"true\"",
                  "line 4: not printed (after the line the expect before found): log: Запит:",
                  "line 5: printed, not expected: log: GET_TYPE\\n",
                  "line 7: CheckBox1.checked is \"true\", expected not \"true\"",
                  "line 10: not printed (after the line the expect before found): message: "
                  "Ви впевнені?!!",
                  "line 11: not printed (after the line the expect before found): error: "
                  "Ви впевнені?!!",
              }));
    EXPECT_EQ(runner.Failure(), "6 expected line(s) not met");
}

TEST_F(Scenario, TimersEditColoursAndClosingAWindow) {
    // For a timer, enabled means running: this one has an interval but is never started and reads
    // false, while the poll timer reads true. Both are found by object name through the window
    // that is their parent.
    auto* timer = new QTimer(&other);
    timer->setObjectName("Timer1");
    timer->setInterval(1000);
    auto* poll = new QTimer(&main);
    poll->setObjectName("TimerReadStatus");
    poll->start(1000);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Qt::red);
    edit->setPalette(palette);
    // The window is shown first so that the close action has something to change. Closing hides
    // the window without destroying it, so its visible attribute can still be read on the next
    // line.
    other.show();
    ASSERT_EQ(Run("show TimerReadStatus enabled\nshow TForm2.Timer1 enabled\n"
                  "show Edit1 colour\nclose TForm2\nshow TForm2 visible\n"),
              0)
        << runner.Failure().toStdString();
    EXPECT_EQ(printed, QStringList({"TimerReadStatus.enabled=true", "TForm2.Timer1.enabled=false",
                                    "Edit1.colour=red", "TForm2.visible=false"}));
}

TEST_F(Scenario, WaitServesTimersAndAMissingFileIsReported) {
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    // A QTimer fires from the event loop, so wait has to serve events instead of sleeping. About
    // ten ticks fit into 100 ms, and asking for 3 leaves room for a slow machine.
    ASSERT_EQ(Run("wait 100\n"), 0);
    EXPECT_GE(ticks, 3);
    // A script file that cannot be opened gives the same code as a bad line, with the path in the
    // failure text.
    EXPECT_EQ(runner.RunFile("/nonexistent/scenario.txt"), ui::ScenarioRunner::kExitBadLine);
    EXPECT_TRUE(runner.Failure().contains("/nonexistent/scenario.txt"));
}

} // namespace

namespace {

TEST_F(Scenario, GrabSavesAPictureOfTheWindow) {
    ::test::TempDir dir;
    // The name holds a blank and is not quoted in the script, so the rest of the line must be
    // taken as the path.
    const QString file = dir.FilePath("main window.png");
    ASSERT_EQ(Run("grab TForm1 " + file + "\n"), 0) << runner.Failure().toStdString();
    const QImage picture(file);
    // The picture is measured in device pixels: at a ratio of 2, a window of 100 by 50 gives 200
    // by 100.
    EXPECT_EQ(picture.size(), main.size() * main.devicePixelRatio());
    // A picture that cannot be written, here for want of its folder, and a missing file name both
    // count as bad lines.
    EXPECT_EQ(Run("grab TForm1 " + dir.FilePath("missing/x.png") + "\n"), 2);
    EXPECT_EQ(Run("grab TForm1\n"), 2);
}

// Keys with modifiers reach the window's shortcuts as the operator's keys do: the modifiers
// must match, and a Cyrillic letter is its upper-case code (Alt+Н, as a menu letter).
TEST_F(Scenario, KeysWithModifiersFireTheShortcutsThatMatch) {
    struct Case {
        const char* line;
        QStringList fired;
    };
    // The order and the letter case of the modifiers in a script do not matter. A key that fires
    // no shortcut is still performed, so such a run also ends with code 0.
    const Case cases[] = {
        {"key Edit1 ctrl+b", {"ctrl+b"}},
        {"key Edit1 CTRL+B", {"ctrl+b"}},
        {"key Edit1 ctrl+shift+r", {"ctrl+shift+r"}},
        {"key Edit1 shift+ctrl+r", {"ctrl+shift+r"}},
        {"key Edit1 alt+н", {"alt+н"}},
        {"key Edit1 ctrl+r", {}}, // no such shortcut: the Shift is part of it
        {"key Edit1 b", {}},
    };
    QStringList fired;
    const auto shortcut = [&](const QKeySequence& keys, const QString& name) {
        auto* action = new QAction(&main);
        action->setShortcut(keys);
        // A shortcut works only once its action belongs to a widget, so setting the key sequence
        // alone would fire nothing.
        main.addAction(action);
        // The name is copied since the handler outlives this call, while fired is shared by
        // reference so that the loop below can clear and compare it.
        QObject::connect(action, &QAction::triggered, [&fired, name] { fired << name; });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_B), "ctrl+b");
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), "ctrl+shift+r");
    // Qt::Key has no enumerators for Cyrillic letters, so the code of the letter is cast.
    shortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(0x41D))), "alt+н");
    // Shown, not yet active: the runner brings the window to the front as the operator would.
    main.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fired.clear();
        ASSERT_EQ(Run(c.line), 0) << runner.Failure().toStdString();
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(Scenario, NamedKeysReachTheControl) {
    QList<int> keys;
    // This handler joins the fixture's own one on the same signal. "enter" must arrive as
    // Key_Return, not as the keypad's Key_Enter.
    QObject::connect(edit, &ui::LineEdit::KeyDown, [&keys](int key) { keys << key; });
    ASSERT_EQ(Run("key Edit1 up\nkey Edit1 down\nkey Edit1 enter\nkey Edit1 f5\n"
                  "key Edit1 pagedown\n"),
              0)
        << runner.Failure().toStdString();
    EXPECT_EQ(keys,
              QList<int>({Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_F5, Qt::Key_PageDown}));
}

TEST_F(Scenario, ControlsListsAWindowsNamedControlsWithTheirKindAndText) {
    // The caption gives the listing a third field to show. A control without text ends after its
    // kind, as in "Edit1 edit".
    box->setText("Logfile");
    ASSERT_EQ(Run("controls TForm2\n"), 0) << runner.Failure().toStdString();
    EXPECT_EQ(printed, QStringList({"TForm2.CBComUnit1 combobox 3"}));

    // The printed lines pile up across runs, so the first listing has to go before the order is
    // checked.
    printed.clear();
    ASSERT_EQ(Run("controls\n"), 0) << runner.Failure().toStdString();
    const QStringList expectedInOrder = {
        "Button1 button",      "CheckBox1 checkbox Logfile", "ComboBox1 combobox 10",
        "Edit1 edit",          "N5 menuitem Термінал...",    "RB_1 radio",
        "SBStatusBase button", "StringGrid1 grid",           "TrackBar trackbar"};
    // The listing may hold further controls, so the expected lines are picked out in their printed
    // order. The comparison then checks their presence and their order at once.
    QStringList listed;
    for (const QString& line : printed)
        if (expectedInOrder.contains(line))
            listed << line;
    EXPECT_EQ(listed, expectedInOrder) << printed.join('\n').toStdString();
    // QString compares by character code, so capitals come before small letters: "SBStatusBase"
    // sorts ahead of "StringGrid1".
    EXPECT_TRUE(std::is_sorted(printed.begin(), printed.end()));
}

TEST_F(Scenario, AMisspelledNameIsAnsweredWithTheNearestNames) {
    struct Case {
        const char* line;
        const char* nearest; // nullptr: nothing near enough
    };
    // Names must match in letter case, yet "checkbox1" still gets its suggestion. The blank after
    // "CheckBox1 " makes sure the suggested name ends there. For a name in the second window the
    // hint names that window's own listing.
    const Case cases[] = {
        {"click CheckBx1", "; nearest: CheckBox1 (\"controls\" lists them all)"},
        {"click checkbox1", "; nearest: CheckBox1 "},
        {"show TForm2.CBComUnit", "; nearest: TForm2.CBComUnit1 (\"controls TForm2\" lists"},
        {"show TFrm2 visible", "; nearest: TForm2"},
        {"click Zzzzzzzzzzzz", nullptr},
        {"expect Edt1.text=1", "; nearest: Edit1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(c.line), ui::ScenarioRunner::kExitBadLine);
        const QString failure = runner.Failure();
        EXPECT_TRUE(failure.contains("no control named")) << failure.toStdString();
        // With no name near enough, the failure must leave out the suggestion altogether instead
        // of offering a poor one.
        if (c.nearest)
            EXPECT_TRUE(failure.contains(QString::fromUtf8(c.nearest))) << failure.toStdString();
        else
            EXPECT_FALSE(failure.contains("nearest")) << failure.toStdString();
    }
}

} // namespace
