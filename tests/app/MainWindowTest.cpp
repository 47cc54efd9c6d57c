/*
 * Starts the console anew for each test and looks at the main window from outside: first the state
 * of its controls, read by name from two tables, then what menus, keys, resizing, clicks and
 * announced link changes do to it. Scenario attributes are read through ui::ReadAttribute or a
 * ScenarioRunner, the rest through Qt properties and the form's own members. The fixture's boxes
 * list collects the messages the console raised, so an empty list means that none came up. Within
 * a test the steps build on one another, since they act on the same windows.
 */
#include "WindowsFixture.h"

#include "ui/ScenarioRunner.h"
#include "ui/WidgetAttributes.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// The test framework makes a new fixture object for each test, so a control changed in one test is
// back at its start state in the next.
class MainWindow : public WindowsFixture {
protected:
    // With StartUp() here, the windows exist before a test's body runs, and form() can dereference
    // Form1 without a check.
    void SetUp() override { StartUp(); }
    app::TForm1& form() { return *windows->Form1; }
};

// name, attribute, value: the controls as the operator finds them at start.
struct Initial {
    const char* name;
    // A scenario attribute in the first table, a Qt property in the second. The names are not
    // interchangeable: "picture" belongs to the one, "toolTip" to the other.
    const char* attribute;
    // The value as text whatever its type, so that flags ("false"), numbers ("7") and captions fit
    // in one table.
    const char* value;
};

// The states are those without a connected base, which is why the lamps are red or grey and the
// power sliders are disabled. A control has one row for each attribute, so a wrong caption and a
// wrong state are reported separately.
const Initial kInitial[] = {
    {"Panel4", "text", "База"},
    {"SBStatusBase", "down", "false"},
    {"SBStatusBase", "picture", "LedRed"},
    {"SBRFOnBase", "text", "RF On"},
    {"SBRFOffBase", "text", "RF Off"},
    {"SBStatusPower", "picture", "LedGray"},
    {"Label25", "text", "Рівень сигналу"},
    {"Label1", "text", "База"},
    {"Label2", "text", "Абонент"},
    {"TrackBarPowBase", "position", "7"},
    {"TrackBarPowBase", "enabled", "false"},
    {"TrackBarPowSlave", "position", "7"},
    {"TrackBarPowSlave", "enabled", "false"},
    {"Edit1", "text", "0"},
    {"Edit2", "text", "0"},
    {"Label17", "text", "Швидкість даних, кбіт/с"},
    {"RB_Rate1", "text", "< 40"},
    {"RB_Rate1", "checked", "true"},
    {"RB_Rate2", "text", "<30"},
    {"RB_Rate2", "checked", "false"},
    {"RB_Rate3", "text", "<20"},
    {"CheckBox_Multi_ABN", "text", "Мультиабонент"},
    {"CheckBox_Multi_ABN", "checked", "false"},
    {"CheckBox_Multi_ABN", "enabled", "true"},
    {"RadioGroup1", "text", "Абонент №"},
    {"RB_ABN_1", "checked", "true"},
    {"RB_ABN_1", "enabled", "false"},
    {"RB_ABN_5", "text", "5"},
    {"RB_ABN_8", "checked", "false"},
    {"RB_ABN_8", "enabled", "false"},
    {"CheckBox_Remoute_ANT", "text", "Керування антенами"},
    {"CheckBox_Remoute_ANT", "enabled", "false"},
    {"RB_ANT1", "text", "АНТ1"},
    {"RB_ANT1", "checked", "true"},
    {"RB_ANT1", "enabled", "false"},
    {"RB_ANT2", "text", "АНТ2"},
    {"RB_ANT2", "enabled", "false"},
    {"Label22", "text", "Світлодіоди"},
    {"RadioButton1", "text", "Ввімкнути"},
    {"RadioButton1", "checked", "true"},
    {"RadioButton1", "enabled", "false"},
    {"RadioButton2", "text", "Вимкнути"},
    {"RadioButton2", "enabled", "false"},
    {"Button3", "text", "View"},
    {"Button3", "enabled", "false"},
    {"CheckBox5", "text", "Logfile"},
    {"CheckBox5", "enabled", "true"},
    {"CheckBox5", "checked", "false"},
    {"Label6", "text", "Телеметрія"},
    {"Label8", "text", "Потік"},
    {"Label9", "text", "АНТ1/АНТ2"},
    {"Label10", "text", "АНТ3"},
    {"Edit6", "text", "0"},
    {"Edit4", "text", "0"},
    {"Label11", "text", "Рівень сигналу"},
    {"Edit5", "text", "-125 dBm"},
    {"Edit7", "text", "-125 dBm"},
    {"Label14", "text", "Температура"},
    {"Edit8", "text", "0"},
    {"Edit9", "text", "0"},
    {"SB_Video_Status", "picture", "LedRed"},
    {"Label18", "text", "Відеолінія"},
    {"CheckBoxMUS", "text", "M"},
    {"CheckBoxMUS", "enabled", "false"},
    {"CheckBoxAUS", "text", "S"},
    {"CheckBoxAUS", "enabled", "false"},
    {"Label19", "text", "Робоча частота, МГц"},
    {"CBFreqVid", "text", "1350"},
    {"CBFreqVid", "count", "31"}, // the shipped working list replaces the designed items
    {"SpeedButton3", "text", "..."},
    {"SpeedButton6", "text", "Змінити частоту"},
    {"CheckBox3", "text", "Випадково"},
    {"CheckBox3", "checked", "true"},
    {"CheckBox4", "text", "Змінювати автоматично"},
    {"CheckBox4", "checked", "false"},
    {"Label20", "text", "Період, с"},
    {"ComboBox1", "text", "10"},
    {"ComboBox1", "count", "5"},
    {"SpeedButton7", "text", "RF On"},
    {"SpeedButton8", "text", "RF Off"},
    {"SB_Video_Power", "picture", "LedGray"},
    {"Label21", "text", "Рівень сигналу, дБ"},
    {"CBoxLevelVideo", "text", "0"},
    {"CBoxLevelVideo", "count", "11"},
    {"CBoxLevelVideo", "enabled", "false"},
    {"SButtonSettVideo", "enabled", "false"},
    {"RButtonHDMI", "text", "HDMI"},
    {"RButtonHDMI", "checked", "true"},
    {"RButtonHDMI", "enabled", "false"},
    {"RButtonCVBS", "text", "CVBS"},
    {"RButtonCVBS", "enabled", "false"},
    {"RButtonAuto", "text", "Auto"},
    {"RButtonAuto", "enabled", "false"},
    {"SpeedButton1", "text", ">>"},
    {"Label7", "text", "Частоти"},
    {"Label3", "text", "Службові канали"},
    {"LabEdFreqMinServ", "text", "470"},
    {"LabEdFreqMaxServ", "text", "700"},
    {"Label4", "text", "Робочі канали"},
    {"LabEdFreqMinWork", "text", "470"},
    {"LabEdFreqMaxWork", "text", "700"},
    {"CheckBox1", "text", "Розділити TX/RX"},
    {"CheckBox1", "checked", "false"},
    {"SBSaveFromBase", "text", "Запрограмувати базу"},
    {"CheckBox2", "text", "Не оновлювати таблицю"},
    {"CheckBox2", "checked", "false"},
    {"ProgressBar1", "position", "0"},
    {"SBCreateFreq", "text", "Сформувати\nтаблицю"},
    {"SBSaveFromSlave", "text", "Прив'язати абонента"},
    {"CheckBox_PRG_Multi_ABN", "text", "Мультиабонент"},
    {"CheckBox_PRG_Multi_ABN", "checked", "false"},
    {"RadioGroup3", "text", "Абонент №"},
    {"RB_PRG_ABN_1", "checked", "true"},
    {"RB_PRG_ABN_1", "enabled", "false"},
    {"RB_PRG_ABN_8", "text", "8"},
    {"RB_PRG_ABN_8", "enabled", "false"},
    {"Label5", "text", "Ідентифікатор"},
    {"EditLineID", "text", "1"},
    {"EditLineID", "enabled", "false"},
    {"EditLineIDHex", "text", "00000001"},
    {"EditLineIDHex", "enabled", "false"},
    {"Button1", "text", "Btn1"},
    {"Button1", "visible", "false"},
    {"Button2", "text", "Btn2"},
    {"Button2", "visible", "false"},
    {"EditSTATE", "text", ""},
    {"EditSTATE2", "text", ""},
    {"N5", "text", "Термінал..."},
    {"N7", "text", "Додаткові параметри радіолінії..."},
    {"N6", "text", "Відомості про додаток..."},
};

TEST_F(MainWindow, ControlsStartWithTheirDesignedCaptionsAndStates) {
    // No script is run. The runner serves for its Find(), so that the controls are looked up as
    // scenarios look them up, and the lines it might print are dropped.
    ui::ScenarioRunner runner(windows->All(), windows->log, dialogs, [](const QString&) {});
    for (const Initial& c : kInitial) {
        // All the rows fail at the same statements; the trace tells which row it was.
        SCOPED_TRACE(std::string(c.name) + "." + c.attribute);
        QObject* control = runner.Find(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->objectName(), c.name);
        EXPECT_EQ(ui::ReadAttribute(control, c.attribute).value_or("<none>"), QString(c.value));
    }
}

// name, Qt property, value: what the scenario attributes do not show.
const Initial kInitialProperties[] = {
    {"SBStatusBase", "toolTip", "Підключити базу"},
    {"SBStatusBase", "checkable", "true"},
    {"SBStatusPower", "checkable", "false"},
    {"SpeedButton3", "toolTip", "Редагувати таблицю частот..."},
    {"SButtonSettVideo", "toolTip", "Налаштування"},
    {"SpeedButton5", "toolTip", "Зберегти таблицю частот"},
    {"SpeedButton4", "toolTip", "Відкрити таблицю частот"},
    {"CBFreqVid", "maxVisibleItems", "80"},
    {"CBFreqVid", "editable", "false"},
    {"ProgressBar1", "minimum", "0"},
    {"ProgressBar1", "maximum", "32"},
    {"TrackBarPowBase", "minimum", "0"},
    {"TrackBarPowBase", "maximum", "7"},
    {"TrackBarPowBase", "invertedAppearance", "true"}, // position 0 at the top
    {"TrackBarPowSlave", "maximum", "7"},
    {"TrackBarPowSlave", "invertedAppearance", "true"},
    {"TimerReadStatus", "interval", "1000"},
    {"TimerReadStatus", "active", "false"},
    {"TimerChangeFreq", "interval", "4000"},
    {"TimerChangeFreq", "active", "true"},
    {"Timer1", "interval", "10000"},
    {"Timer1", "active", "true"},
    {"RichEdit1", "readOnly", "true"},
    {"EditSTATE", "height", "24"},
    {"EditSTATE2", "readOnly", "true"},
};

TEST_F(MainWindow, ControlsStartWithTheirDesignedProperties) {
    for (const Initial& c : kInitialProperties) {
        SCOPED_TRACE(std::string(c.name) + "." + c.attribute);
        // The search is for QObject, not QWidget, because the table also names timers.
        QObject* control = form().findChild<QObject*>(c.name);
        ASSERT_NE(control, nullptr);
        // An unknown property reads as an empty string. No row expects an empty value, so a
        // misspelt name fails instead of passing unnoticed.
        EXPECT_EQ(control->property(c.attribute).toString(), QString(c.value));
    }
    // These are enum values and are compared as such, not as text in the table.
    for (QSlider* bar : {form().TrackBarPowBase, form().TrackBarPowSlave}) {
        EXPECT_EQ(bar->orientation(), Qt::Vertical);
        EXPECT_EQ(bar->tickPosition(), QSlider::TicksBothSides);
    }
    EXPECT_EQ(form().RichEdit1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(MainWindow, ListsHoldTheirItems) {
    // Indexes start at 0, so 30 is the last of the 31 entries counted in kInitial.
    EXPECT_EQ(form().CBFreqVid->itemText(30), "1800"); // the shipped working list
    EXPECT_EQ(form().ComboBox1->itemText(4), "50");
    // Two entries pin the scale of three decibels a step: index 1 is -3, and index 10, the last of
    // eleven, is -30.
    EXPECT_EQ(form().CBoxLevelVideo->itemText(1), "-3");
    EXPECT_EQ(form().CBoxLevelVideo->itemText(10), "-30");
}

TEST_F(MainWindow, LogPaneShowsWhatIsLogged) {
    // The line goes to the log, not to the pane, so this tests the link between them. Comparing
    // the whole text also requires that starting up logged nothing and that no line break follows
    // the entry.
    windows->log.AppendLogLine("Запит:");
    EXPECT_EQ(form().RichEdit1->toPlainText(), "Запит:");
}

TEST_F(MainWindow, MenuHasItsThreeMenusInOrder) {
    QStringList titles;
    // The attribute leaves out the ampersand that marks the mnemonic, so the titles compare as the
    // operator reads them.
    for (QAction* action : form().MainMenu1->actions())
        titles << ui::ReadAttribute(action, "text").value_or("<none>");
    EXPECT_EQ(titles, QStringList({"Файл", "Налаштування", "Відомості..."}));
    EXPECT_EQ(ui::ReadAttribute(form().MainMenu1->actions()[0]->menu()->actions()[0], "text"),
              "Відкрити");
}

// Every menu and item has a mnemonic of its own within its menu; the captions read as designed
// (the designed captions above).
TEST_F(MainWindow, MenusAndTheirItemsHaveDistinctMnemonics) {
    // The list of keys is local to each call, so a letter used in one menu is free to appear again
    // in another.
    const auto checkLevel = [](const QList<QAction*>& actions) {
        QList<QKeySequence> keys;
        for (QAction* action : actions) {
            // A separator has no caption and would fail the check for a missing mnemonic.
            if (action->isSeparator())
                continue;
            SCOPED_TRACE(action->text().toStdString());
            // Gives Alt with the letter after the ampersand, as "E&xit" gives Alt+X, and an empty
            // sequence when no letter is marked.
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(key.isEmpty());
            EXPECT_FALSE(keys.contains(key)) << "another item has the same letter";
            keys << key;
        }
    };
    // The menu bar is a level of its own: its titles compete with each other, not with the items
    // below them.
    checkLevel(form().MainMenu1->actions());
    for (QAction* menu : form().MainMenu1->actions())
        checkLevel(menu->menu()->actions());
}

// A main action's key clicks its button, as the mouse does, and no other.
TEST_F(MainWindow, KeysClickTheMainActionsButtons) {
    form().activateWindow();
    // Shortcuts work in the active window only. A key sent before the window becomes active would
    // be lost, and the test would blame the shortcut.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    const struct {
        QKeyCombination key;
        QAbstractButton* button;
    } cases[] = {
        {Qt::CTRL | Qt::Key_B, form().SBStatusBase},
        {Qt::CTRL | Qt::Key_R, form().SBRFOnBase},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_R, form().SBRFOffBase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        // Each key gets new spies on all three buttons, so the counts start at zero and clicks
        // from the round before do not show.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const auto& other : cases)
            spies.push_back(std::make_unique<QSignalSpy>(other.button, &QAbstractButton::clicked));
        QTest::keyClick(&form(), c.key.key(), c.key.keyboardModifiers());
        QTest::qWait(300); // a key's click is animated for a moment
        // The key's own button must count 1 and the other two 0. Ctrl+R and Ctrl+Shift+R differ
        // only by Shift, so this catches one of them setting off the other.
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(spies[i]->count(), cases[i].button == c.button ? 1 : 0)
                << cases[i].button->objectName().toStdString();
    }
}

TEST_F(MainWindow, ClientHeightBelowTheMenuIsFixedAndTheWidthCanGrow) {
    // The menu's height depends on the style and the font, so it is asked for and not written
    // down. With a menu 22 pixels high the window would be 613 high.
    const int height = form().MainMenu1->sizeHint().height() + 591;
    EXPECT_EQ(form().minimumHeight(), height);
    EXPECT_EQ(form().maximumHeight(), height);
    EXPECT_EQ(form().minimumWidth(), 540);
    EXPECT_EQ(form().size(), QSize(921, height));
    // The central widget and the status bar share the 591 pixels with nothing left over.
    EXPECT_EQ(form().centralWidget()->height() + form().StatusBar1->height(), 591);
    // Each resize asks for a height the window must refuse. The width of 1200 is taken as asked,
    // while the 300 below is raised to the minimum of 540.
    form().resize(1200, 800);
    EXPECT_EQ(form().size(), QSize(1200, height));
    form().resize(300, 400);
    EXPECT_EQ(form().size(), QSize(540, height));
    EXPECT_EQ(form().pos(), QPoint(10, 0));
}

TEST_F(MainWindow, EachRadioGroupIsExclusiveOnItsOwn) {
    // One button other than the initial choice is checked in each of five groups, and the antenna
    // group is left alone.
    form().RB_Rate3->setChecked(true);
    form().RB_ABN_4->setChecked(true);
    form().RB_PRG_ABN_6->setChecked(true);
    // This also runs the video input's handler, whose message lands in boxes and is not looked at
    // here.
    form().RButtonAuto->setChecked(true);
    form().RadioButton2->setChecked(true);
    EXPECT_FALSE(form().RB_Rate1->isChecked());
    EXPECT_FALSE(form().RB_ABN_1->isChecked());
    EXPECT_FALSE(form().RB_PRG_ABN_1->isChecked());
    EXPECT_FALSE(form().RButtonHDMI->isChecked());
    EXPECT_FALSE(form().RadioButton1->isChecked());
    EXPECT_TRUE(form().RB_ANT1->isChecked()); // untouched group keeps its choice
    // These two were checked before the other groups changed. If the groups were joined, one of
    // the later checks would have cleared them.
    EXPECT_TRUE(form().RB_Rate3->isChecked());
    EXPECT_TRUE(form().RB_ABN_4->isChecked());
}

// Counts how often a window is shown.
class ShowCounter : public QObject {
public:
    int shows = 0;

protected:
    // Installed on a window, this sees the window's events before the window does. A window that
    // is already visible and is only moved or raised gets no Show event, so the count tells real
    // showings from repeated requests.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            ++shows;
        // False passes the event on; true would keep it from the window.
        return false;
    }
};

// Gives the top left corner that centres w on main, both measured with their frames. Each size is
// halved on its own in whole numbers: with main at x 200 and 1001 wide, and w 215 wide, x is 200 +
// 500 - 107 = 593. Halving the difference instead can come out one pixel off, as 392 and not 393
// for widths of 1000 and 215.
QPoint CentredOn(const QWidget& main, const QWidget& w) {
    const QRect m = main.frameGeometry();
    const QRect o = w.frameGeometry();
    return {m.left() + m.width() / 2 - o.width() / 2, m.top() + m.height() / 2 - o.height() / 2};
}

TEST_F(MainWindow, AboutTwiceIsShownOnceAndCentredOnTheMainWindow) {
    ShowCounter counter;
    // The counter has to be in place before the first trigger, or the first showing would go
    // uncounted.
    windows->Form4->installEventFilter(&counter);
    form().N6->trigger();
    EXPECT_TRUE(windows->Form4->isVisible());
    EXPECT_EQ(windows->Form4->frameGeometry().topLeft(), CentredOn(form(), *windows->Form4));

    // The main window moves and widens while the other one is open, so a window that merely stayed
    // where it was would fail the second position check.
    form().move(200, 50);
    form().resize(1001, form().height());
    form().N6->trigger();
    // The second trigger moved the open window to the new centre without showing it again.
    EXPECT_EQ(counter.shows, 1);
    EXPECT_EQ(windows->Form4->frameGeometry().topLeft(), CentredOn(form(), *windows->Form4));
    EXPECT_EQ(windows->Form4->size(), QSize(215, 96));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MainWindow, TheFrequencyEditorOpensOnTheHorizontalCentreAtTheTop) {
    form().move(120, 40);
    form().SpeedButton3->click();
    video::TForm7& editor = *windows->Form7;
    EXPECT_TRUE(editor.isVisible());
    const QRect main = form().frameGeometry();
    const QRect other = editor.frameGeometry();
    // Across, this is the same halving as in CentredOn; down, the editor lines up with the top of
    // the main window's frame.
    EXPECT_EQ(other.topLeft(),
              QPoint(main.left() + main.width() / 2 - other.width() / 2, main.top()));
    // The editor filled the main window's list from the same file.
    EXPECT_EQ(editor.StringGrid2->RowCount(), form().CBFreqVid->count() + 2);
    EXPECT_TRUE(boxes.isEmpty());
}

// The input buttons run their handler when code checks them, as the status poll does.
TEST_F(MainWindow, CheckingAVideoInputFromCodeRunsItsHandler) {
    // setChecked() emits toggled but not clicked, so a handler tied to the click alone would not
    // run here.
    form().RButtonAuto->setChecked(true);
    // Exactly one message is expected, although the exclusive group unchecks RButtonHDMI in the
    // same step and that button toggles too. With the radio link off, the handler only says so and
    // the power lamp stays grey.
    EXPECT_EQ(boxes, QStringList({"message: Радіолінія вимкнена. Керування відеолінією "
                                  "неможливе."}));
    EXPECT_EQ(form().SB_Video_Power->Picture(), ui::LedPicture::LedGray);
}

TEST_F(MainWindow, MenuItemsOpenTheTerminalAndTheExtendedWindow) {
    form().N5->trigger();
    EXPECT_TRUE(windows->Form2->isVisible());
    EXPECT_EQ(windows->Form2->frameGeometry().topLeft(), CentredOn(form(), *windows->Form2));
    // The extended window warns first; an unanswered warning counts as "No".
    form().N7->trigger();
    EXPECT_FALSE(windows->Form5->isVisible());
    // Only the first warning is here: a "No" to it ends the matter before the second is asked.
    EXPECT_EQ(boxes, QStringList{"message: Зміна цих параметрів може призвести до втрати "
                                 "працездатності радіолінії. Ви впевнені що хочете зайти до "
                                 "цього меню?"});
    EXPECT_FALSE(windows->Form3->isVisible());
}

TEST_F(MainWindow, ScenariosReachEveryWindowsControlsByName) {
    QStringList printed;
    // The runner gets all the windows, so a name with a window in front, such as TForm5.LabEdSKP,
    // reaches that window. The names without one here are the main window's.
    ui::ScenarioRunner runner(windows->All(), windows->log, dialogs,
                              [&](const QString& line) { printed << line; });
    // A show line prints one line for each attribute, in the order asked, and a click prints
    // nothing: "text index count" gives the first three lines expected below. The clicks take
    // effect before the next line runs, so the about window is already visible when it is shown.
    // "StatusBar1.0" means the bar's panel 0.
    const int code = runner.RunText("show TForm5.CBoxUART1_M text index count\n"
                                    "show TForm5.SBStatusSlave picture down\n"
                                    "show TForm5.SBStatusUnit3 picture\n"
                                    "show TForm5.LabEdSKP text\n"
                                    "show TForm5.LabEd3 visible\n"
                                    "show TForm2.CBComUnit1 count\n"
                                    "click CheckBox1\n"
                                    "show CheckBox1 checked\n"
                                    "click N6\n"
                                    "show TForm4 visible text\n"
                                    "show StatusBar1.0 text\n");
    // Checked before the output, so that a script that stopped halfway reports its own reason and
    // not just a shorter list.
    ASSERT_EQ(code, 0) << runner.Failure().toStdString();
    EXPECT_EQ(printed, QStringList({
                           "TForm5.CBoxUART1_M.text=57600",
                           "TForm5.CBoxUART1_M.index=3",
                           "TForm5.CBoxUART1_M.count=5",
                           "TForm5.SBStatusSlave.picture=LedRed",
                           "TForm5.SBStatusSlave.down=false",
                           "TForm5.SBStatusUnit3.picture=LedRed",
                           "TForm5.LabEdSKP.text=",
                           "TForm5.LabEd3.visible=false",
                           "TForm2.CBComUnit1.count=0",
                           "CheckBox1.checked=true",
                           "TForm4.visible=true",
                           "TForm4.text=Відомості про додаток",
                           "StatusBar1.0.text=Базова станція не підключена",
                       }));
    // The two trailing spaces are part of the item, so comparing it with a plain "9600" would not
    // match.
    EXPECT_EQ(windows->Form5->CBoxUART1_M->itemText(0), "9600  ");
}

// How the main window shows each change the base link announces, from a window that shows a
// connected base with the video link up.
struct BaseShown {
    orv::BaseLink::Change change;
    ui::LedPicture button;
    // Whether the button stays pressed, which is its checked state.
    bool down;
    // The status bar's text on the connection itself.
    QString panel0;
    // The status bar's serial number and firmware version.
    QString panel1;
    // This also decides what is expected of the video power lamp: grey when this is red, untouched
    // otherwise.
    ui::LedPicture videoStatus;
};

TEST_F(MainWindow, EachChangeOfTheBaseLinkShowsInTheBaseButtonAndTheStatusBar) {
    using Change = orv::BaseLink::Change;
    using ui::LedPicture;
    const QString connected = QStringLiteral("Базова станція підключена");
    const QString notConnected = QStringLiteral("Базова станція не підключена");
    const QString readings = QStringLiteral("Серійний номер - 7    Версія ПЗ - 4");
    // The same pattern with both values empty: the space before the serial number and the four
    // after it now stand together as five.
    const QString noReadings = QStringLiteral("Серійний номер -     Версія ПЗ - ");
    // The rows differ in how much they undo. Closed turns the button red and releases it but keeps
    // the readings and the video lamps; Lost also clears the readings and the video lamps;
    // Disconnected clears the readings and the connection text but leaves button and lamps alone.
    // Identified only sets the connection text, and Opened also turns the button green.
    const BaseShown cases[] = {
        {Change::Identified, LedPicture::LedBlue, true, connected, readings, LedPicture::LedGreen},
        {Change::Opened, LedPicture::LedGreen, true, connected, readings, LedPicture::LedGreen},
        {Change::Closed, LedPicture::LedRed, false, notConnected, readings, LedPicture::LedGreen},
        {Change::Lost, LedPicture::LedRed, false, notConnected, noReadings, LedPicture::LedRed},
        {Change::Disconnected, LedPicture::LedBlue, true, notConnected, noReadings,
         LedPicture::LedGreen},
    };
    app::TForm1& f = form();
    for (const BaseShown& c : cases) {
        // The number in the trace is the position of the change in its enum.
        SCOPED_TRACE(static_cast<int>(c.change));
        // The whole state is set again for each row, so nothing carries over from the row before.
        // Blue marks the button and the power lamp as untouched: a row that expects blue says that
        // the change must leave the button alone. The text "before" works the other way, since
        // each row expects panel 0 to be rewritten.
        f.SBStatusBase->SetPicture(LedPicture::LedBlue);
        f.SBStatusBase->setChecked(true);
        f.StatusBar1->SetPanelText(0, QStringLiteral("before"));
        f.StatusBar1->SetPanelText(1, readings);
        f.SB_Video_Status->SetPicture(LedPicture::LedGreen);
        f.SB_Video_Power->SetPicture(LedPicture::LedBlue);

        // The link's signal is emitted by hand, so no device or port is needed. The checks follow
        // at once without serving events, so the window has to react within the emit; a queued
        // connection would fail them.
        emit windows->console.base.Changed(c.change, orv::Device::Base);

        EXPECT_EQ(f.SBStatusBase->Picture(), c.button);
        EXPECT_EQ(f.SBStatusBase->isChecked(), c.down);
        EXPECT_EQ(f.StatusBar1->PanelText(0), c.panel0);
        EXPECT_EQ(f.StatusBar1->PanelText(1), c.panel1);
        EXPECT_EQ(f.SB_Video_Status->Picture(), c.videoStatus);
        // Only Lost turns the video lamp red, and with it the power lamp must go grey. In the
        // other rows the blue set above must still be there.
        EXPECT_EQ(f.SB_Video_Power->Picture(),
                  c.videoStatus == LedPicture::LedRed ? LedPicture::LedGray : LedPicture::LedBlue);
    }
}

} // namespace
