// Opening and closing the extended parameters window, and the base column's apply: the
// commands the base station gets and the journal lines written.

#include "ExtendedFixture.h"

#include "ui/ScenarioRunner.h"

namespace extest {
namespace {

// Drives the extended parameters window with simulated devices behind it and checks what comes
// out: message boxes, log, journal and the commands received. Devices are added to sim before
// Start(), and answers to the yes/no questions are queued before the action that asks them. A base
// apply sends its commands from a background job, so a test waits for the jobs before it reads
// what the base received. The journal lines compared build up over a test; reading them does not
// reset them.
const QString kFirstWarning = QStringLiteral(
    "message: Зміна цих параметрів може призвести до втрати працездатності радіолінії. Ви "
    "впевнені що хочете зайти до цього меню?");
const QString kSecondWarning = QStringLiteral("message: Ви впевнені?!!");

using ExtendedWindow = ExtendedFixture;

TEST_F(ExtendedWindow, OpensOnlyAfterTwoYesAnswersBesideTheMainWindow) {
    Start();
    QWidget main;
    main.setGeometry(100, 200, 700, 600);
    main.show();
    const struct {
        std::vector<bool> answers;
        QStringList boxes;
        bool opens;
    } cases[] = {
        {{false}, {kFirstWarning}, false},
        {{true, false}, {kFirstWarning, kSecondWarning}, false},
        {{true, true}, {kFirstWarning, kSecondWarning}, true},
    };
    // The opening case stays last: the checks below need the window shown, and a refused case
    // after it would find it still visible. One answer is queued per box, so {true, false} passes
    // the first warning and stops at the second.
    for (const auto& c : cases) {
        boxes.clear();
        for (bool yes : c.answers)
            dialogs.QueueAnswer(yes);
        form->Open(main);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(form->isVisible(), c.opens);
        EXPECT_EQ(NewJournalLines(), c.opens ? QStringList{Header("\topen menu")} : QStringList{});
    }
    const QRect m = main.frameGeometry();
    // The window touches the main window's right side and their middles line up. QRect::right()
    // would be one pixel short of left + width. Without window frames this gives x = 100 + 700 =
    // 800 and y = 200 + 300 - 531 / 2 = 235.
    EXPECT_EQ(form->frameGeometry().topLeft(),
              QPoint(m.left() + m.width(),
                     m.top() + m.height() / 2 - form->frameGeometry().height() / 2));
    EXPECT_EQ(form->size(), QSize(514, 531));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
}

TEST_F(ExtendedWindow, AJournalThatCannotBeReadKeepsTheWindowClosed) {
    Start();
    // Removed after Start(), so that the failure meets Open() itself. Both warnings are answered
    // with yes, which makes the error the third box.
    ASSERT_TRUE(QFile::remove(JournalPath()));
    QWidget main;
    dialogs.QueueAnswer(true);
    dialogs.QueueAnswer(true);
    form->Open(main);
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_TRUE(boxes[2].startsWith(QStringLiteral("error: Не вдалося прочитати журнал дій")))
        << boxes[2].toStdString();
    EXPECT_FALSE(QFile::exists(JournalPath()));
}

TEST_F(ExtendedWindow, ClosingDropsBothDirectConnectionsClearsTheLogAndJournals) {
    sim->AddSubscriber(2);
    sim->AddDemodulator(3);
    Start();
    ConnectWithButton(*form->CBComUnit2, *form->SBConnectUnit2, 2);
    ConnectWithButton(*form->CBComUnit3, *form->SBConnectUnit3, 3);
    form->Label22->setText(QStringLiteral("Версія ПЗ - 005"));
    ASSERT_TRUE(console.subscriber.Connected() && console.demodulator.Connected());
    form->show();

    form->close();
    EXPECT_FALSE(form->isVisible());
    // Nothing logged earlier remains, so the log is cleared before these lines are written:
    // subscriber first, then demodulator, an empty line after each.
    EXPECT_EQ(LogLines(),
              QStringList({"Абонент відключений.", "", "Демодулятор COFDM відключено.", ""}));
    EXPECT_FALSE(console.subscriber.Connected());
    EXPECT_FALSE(console.demodulator.Connected());
    EXPECT_TRUE(console.subscriber.Port().empty());
    EXPECT_TRUE(console.demodulator.Port().empty());
    EXPECT_EQ(form->Label22->text(), "Версія ПЗ - ");
    EXPECT_EQ(NewJournalLines(), QStringList{Header("\tclose menu")});

    // Without any connection the log is still cleared and the close journalled.
    log.AppendLogLine("old");
    form->show();
    form->close();
    EXPECT_TRUE(LogLines().isEmpty());
    EXPECT_EQ(NewJournalLines(), QStringList({Header("\tclose menu"), Header("\tclose menu")}));
}

TEST_F(ExtendedWindow, ScenariosReachTheControlsAndNeverPrintThePassword) {
    Start();
    QWidget main;
    main.setObjectName(QStringLiteral("TForm1"));
    QStringList printed;
    ui::ScenarioRunner runner({&main, form.get()}, log, dialogs,
                              [&](const QString& line) { printed << line; });
    // No command here sets Edit4: choosing entry 2 in ComboBox3 moves it from 6.03 to 18.1, so a
    // scripted select has to set off the window's own handler.
    const int code = runner.RunText("text TForm5.MaskEdit1 123456\n"
                                    "show TForm5.MaskEdit1 text\n"
                                    "show TForm5.Edit4 text\n"
                                    "select TForm5.ComboBox3 2\n"
                                    "show TForm5.Edit4 text\n"
                                    "show TForm5.SpeedButton5 text\n"
                                    "close TForm5\n");
    ASSERT_EQ(code, 0) << runner.Failure().toStdString();
    EXPECT_EQ(printed, QStringList({"TForm5.MaskEdit1.text=******", "TForm5.Edit4.text=6.03",
                                    "TForm5.Edit4.text=18.1",
                                    "TForm5.SpeedButton5.text=Встановити пароль"}));
    EXPECT_EQ(NewJournalLines(), QStringList{Header("\tclose menu")});
    EXPECT_FALSE(WorkingFolderHolds("123456"));
}

// Values from 11 to 99 get a 0 put before them and 101 to 149 go as typed; 10, 100, 150 and -1
// give 050 instead. The 0 goes before the text, not the number: 050 counts as 50 and leaves as
// 0050.
TEST_F(ExtendedWindow, BaseSkpCommandFollowsTheTypedValue) {
    sim->AddBase(1);
    Start();
    ConnectBase(1);
    const struct {
        const char* typed;
        const char* command;
    } cases[] = {
        {"10", "SET_SKP:050"},  {"11", "SET_SKP:011"},  {"050", "SET_SKP:0050"},
        {"99", "SET_SKP:099"},  {"100", "SET_SKP:050"}, {"101", "SET_SKP:101"},
        {"149", "SET_SKP:149"}, {"150", "SET_SKP:050"}, {"-1", "SET_SKP:050"},
    };
    for (const auto& c : cases) {
        sim->DeviceAt(1)->ClearRequests();
        form->LabEdSKP->setText(QString::fromLatin1(c.typed));
        form->SpeedButton1->click();
        orv::WaitForJobs();
        EXPECT_EQ(Received(1), (std::vector<std::string>{c.command, "SET_US:576000"})) << c.typed;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(ExtendedWindow, TwoBaseAppliesAppendTwoEntriesInOrder) {
    sim->AddBase(1);
    Start();
    ConnectBase(1);
    form->LabEdSKP->setText(QStringLiteral("11"));
    form->CBoxUART1_M->setCurrentIndex(0);
    form->SpeedButton1->click();
    orv::WaitForJobs();
    form->LabEdSKP->setText(QStringLiteral("120"));
    form->CBoxUART1_M->setCurrentIndex(4);
    form->SpeedButton1->click();
    orv::WaitForJobs();
    // The journal has the speed first, padded to six places, and the SKP as typed; the base gets
    // the SKP first, padded to three digits. So 11 is journalled as 11 and sent as 011.
    EXPECT_EQ(NewJournalLines(),
              QStringList({Header("\tpush aplly base"), "UART1:9600  \tSKP:11",
                           Header("\tpush aplly base"), "UART1:115200\tSKP:120"}));
    EXPECT_EQ(Received(1), (std::vector<std::string>{"SET_SKP:011", "SET_US:9600", "SET_SKP:120",
                                                     "SET_US:115200"}));
    // The log shows the latest apply only.
    EXPECT_EQ(LogLines().first(), "Запит:");
    EXPECT_EQ(LogLines()[1], "SET_SKP:120\n");
}

TEST_F(ExtendedWindow, BaseApplyRefusedWithoutBaseOrWithABadSkp) {
    sim->AddBase(1);
    Start();
    form->LabEdSKP->setText(QStringLiteral("50"));
    form->SpeedButton1->click();
    EXPECT_EQ(boxes, QStringList{"message: Пристрій не підключено"});

    ConnectBase(1);
    boxes.clear();
    // Ends in the letter o, so it is no number. The apply stops at the error box, before any
    // command or journal line.
    form->LabEdSKP->setText(QStringLiteral("5o"));
    form->SpeedButton1->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("error: ")) << boxes[0].toStdString();
    EXPECT_TRUE(Received(1).empty());
    EXPECT_TRUE(NewJournalLines().isEmpty());
}

TEST_F(ExtendedWindow, BaseSettingsReadAtConnectionAreShown) {
    Start();
    const struct {
        const char* speed;
        int index;
    } cases[] = {{"9600", 0}, {"115200", 4}, {"57600 ", 4}, {"", 4}};
    // The speed is shown as it came, trailing space included, while the list needs some entry
    // chosen: an empty text ends at index 4, the same as 115200.
    for (const auto& c : cases) {
        form->ShowSkp(42);
        form->ShowUartSpeed(QString::fromLatin1(c.speed));
        EXPECT_EQ(form->LabEdSKP->text(), "42");
        EXPECT_EQ(form->LabEd3->text(), c.speed);
        EXPECT_EQ(form->CBoxUART1_M->currentIndex(), c.index) << c.speed;
    }
}

} // namespace
} // namespace extest
