// Binding a subscriber against the simulated base: the command for the chosen number, the
// binding window's life (instructions, blinking, polling until "END,OK", closing), the status
// poll held off and restarted, and a base that goes away meanwhile.

#include "ChannelPanel.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;
using Binding = ChannelPanel;

// Compared with the window's plain text character for character, so the space before one of the
// line breaks and the double space after a comma count too.
const QString kInstructions = "Вимкніть та ввімкніть живлення у абонента.\n"
                              "Якщо завантаження каналів пройшло успішно,\n"
                              "то індикатор стане зеленим.\n"
                              "Якщо на протязі декількох секунд після ввімкнення \n"
                              "абонента нічого не відбулося,  то закрийте це вікно,\n"
                              "та повторіть процедуру ще раз.";

TEST_F(Binding, NotConnectedShowsTheMessageOnly) {
    // The poll is started first so that the check below means something: a start refused for want
    // of a connection must return before it stops the poll.
    TimerReadStatus->start();
    plans->binding.Start();
    orv::WaitForJobs();
    EXPECT_EQ(boxes, QStringList{"message: Пристрій не підключено"});
    EXPECT_FALSE(form3.isVisible());
    EXPECT_TRUE(TimerReadStatus->isActive());
    EXPECT_TRUE(base->Requests().empty());
}

// The rows run in order on one panel, and the box and the chosen number carry over from row to
// row. Button 3 checks numbers[2] and must give "PRG_ABN:03"; the last row unchecks the box while
// 8 is still chosen and must fall back to 1.
TEST_F(Binding, CommandFollowsTheMultiSubscriberBox) {
    struct Step {
        bool multi;
        int button; // 1..8 checked before the start; 0 for none
        const char* command;
        bool enabled;
    };
    const Step steps[] = {
        {false, 0, "PRG_ABN:01", false},
        {true, 3, "PRG_ABN:03", true},
        {true, 8, "PRG_ABN:08", true},
        {false, 0, "PRG_ABN:01", false}, // back to 1
    };
    Connect();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        Multi->setChecked(s.multi);
        // 0 leaves the choice as the previous row, or the box itself, made it.
        if (s.button)
            numbers[size_t(s.button - 1)]->setChecked(true);
        EXPECT_EQ(numbers[7]->isEnabled(), s.enabled);
        base->ClearRequests();
        plans->binding.Start();
        orv::WaitForJobs();
        // A start sends OFF_WORK, SET_ID and PRG_ABN, so the command under test is the third
        // request. The requests are cleared before each start to keep that index valid, and the
        // assertion guards the access to Sent()[2].
        ASSERT_EQ(Sent().size(), 3u);
        EXPECT_EQ(Sent()[2], s.command);
    }
    EXPECT_TRUE(numbers[0]->isChecked());
    EXPECT_EQ(plans->binding.BindSubscriberNumber(), 1);
}

TEST_F(Binding, StartStopsThePollAndShowsTheInstructions) {
    Connect();
    TimerReadStatus->start();
    // Set on beforehand, like the poll's timer above, so that finding both off afterwards shows
    // that the start did it.
    console.base.SetRadioLinkOn(true);
    EditLineIDHex->setText("0A0B0C0D");
    plans->binding.Start();
    orv::WaitForJobs();

    EXPECT_FALSE(TimerReadStatus->isActive());
    EXPECT_FALSE(console.base.RadioLinkOn());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"OFF_WORK", "SET_ID:0A0B0C0D", "PRG_ABN:01"}));
    // Skips the ten lines logged before the third exchange, five for each of the first two
    // requests: two headings, the command, the reply and an empty line.
    EXPECT_EQ(LogTexts().mid(10),
              (QStringList{"Запит:", "PRG_ABN:01", "Відповідь:", "PRG_ABN:START\r\n", ""}));
    EXPECT_TRUE(form3.isVisible());
    EXPECT_TRUE(form3.Timer1->isActive());
    EXPECT_EQ(form3.RichEdit1->toPlainText(), kInstructions);
    const QRect m = main.frameGeometry();
    const QRect w = form3.frameGeometry();
    // The window is centred over the main one, each half rounded down on its own. For frames 800
    // and 351 wide the offset is 400 - 175 = 225, while halving the difference once, 449 / 2,
    // would give 224 and fail here.
    EXPECT_EQ(w.left(), m.left() + m.width() / 2 - w.width() / 2);
    EXPECT_EQ(w.top(), m.top() + m.height() / 2 - w.height() / 2);
}

TEST_F(Binding, PollsBlinkingUntilEndOk) {
    Connect();
    // With an hour's delay the simulator keeps answering WAIT however slow the run is; setting it
    // to 0 further down makes the next ask get END,OK. The ticks are called by hand, so the test
    // need not wait for the window's timer.
    base->SetBindingDelay(1h);
    plans->binding.Start();
    orv::WaitForJobs();
    base->ClearRequests();
    const ui::LedPicture expected[] = {ui::LedPicture::LedRed, ui::LedPicture::LedGray,
                                       ui::LedPicture::LedRed};
    for (const ui::LedPicture picture : expected) {
        plans->binding.Timer1Timer();
        orv::WaitForJobs();
        EXPECT_EQ(form3.SBStatusSave->Picture(), picture);
        EXPECT_EQ(LogTexts(), QStringList{"PRG_ABN:WAIT\r\n"});
        EXPECT_TRUE(form3.Timer1->isActive());
    }
    EXPECT_EQ(Sent(), std::vector<std::string>(3, "GET_PRG_ABN"));

    base->SetBindingDelay(0ms);
    plans->binding.Timer1Timer();
    orv::WaitForJobs();
    EXPECT_EQ(LogTexts(), QStringList{"PRG_ABN:END,OK\r\n"});
    // Success ends the asking but neither closes the window nor restarts the poll; that is left to
    // the closing of the window.
    EXPECT_FALSE(form3.Timer1->isActive());
    EXPECT_EQ(form3.SBStatusSave->Picture(), ui::LedPicture::LedGreen);
    EXPECT_EQ(form3.RichEdit1->toPlainText(),
              "Абонент успішно запрограмовано!!!\n\nЗакрийте це вікно.\n"
              "Встановіть необхідні рівні потужності бази та абонента.\n"
              "Ввімкніть передачу кнопкою RF_ON");
    EXPECT_EQ(base->BoundSubscriber(), 1);
    EXPECT_FALSE(TimerReadStatus->isActive()) << "the poll waits for the window to close";

    // Starting again while the window is open does not run FormShow again: the timer keeps
    // its state, and the blink phase carries on from where it was (grey was last shown).
    base->SetBindingDelay(1h);
    plans->binding.Start();
    orv::WaitForJobs();
    EXPECT_FALSE(form3.Timer1->isActive());
    // Phase 1 means the next tick shows red, phase 0 grey. The three waiting ticks took it 1, 0,
    // 1, 0, and the tick that got END,OK moved it to 1 although the indicator ended green, so the
    // tick below shows red.
    EXPECT_EQ(plans->binding.IndicatorPhase(), 1);
    plans->binding.Timer1Timer();
    orv::WaitForJobs();
    EXPECT_EQ(form3.SBStatusSave->Picture(), ui::LedPicture::LedRed);
}

TEST_F(Binding, ClosingEarlyEndsTheModeAndRestartsThePoll) {
    Connect();
    base->SetBindingDelay(1h);
    plans->binding.Start();
    orv::WaitForJobs();
    plans->binding.Timer1Timer();
    orv::WaitForJobs();
    // Drops the requests of the start and the tick, leaving just what closing sends.
    base->ClearRequests();
    form3.close();
    orv::WaitForJobs();

    EXPECT_FALSE(form3.isVisible());
    EXPECT_FALSE(form3.Timer1->isActive());
    EXPECT_TRUE(TimerReadStatus->isActive());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"END_PRG_ABN", "OFF_WORK"}));
    EXPECT_EQ(base->StateWord(), "MST_OFF");
    const QStringList texts = LogTexts();
    // Two exchanges of seven lines: the five checked next, then a bare figure in milliseconds and
    // the "Час: " line. The second exchange therefore starts at index 7 and its time line is at
    // 13.
    ASSERT_EQ(texts.size(), 14) << texts.join('|').toStdString();
    EXPECT_EQ(texts.mid(0, 5),
              (QStringList{"Запит:", "END_PRG_ABN", "Відповідь:", "END_PRG_ABN:OK\r\n", ""}));
    bool ok = false;
    const double ms = texts[5].toDouble(&ok); // the test runs with a dot as separator
    // A figure written with a decimal comma does not parse here; it is accepted, and the
    // comparison with the time line is then skipped.
    EXPECT_TRUE(ok || texts[5].contains(',')) << texts[5].toStdString();
    EXPECT_TRUE(texts[6].startsWith("Час: ") && texts[6].endsWith(", мс"));
    // The time line reads the clock again after the figure was written: the same whole
    // milliseconds, or a few more on a busy machine.
    const long long total = texts[6].mid(5, texts[6].size() - 9).toLongLong();
    if (ok) {
        EXPECT_GE(total, static_cast<long long>(ms)) << texts[6].toStdString();
        EXPECT_LE(total, static_cast<long long>(ms) + 100) << texts[6].toStdString();
    }
    EXPECT_EQ(texts.mid(7, 5),
              (QStringList{"Запит:", "OFF_WORK", "Відповідь:", "OFF_WORK:OK\r\n", ""}));
    EXPECT_TRUE(texts[13].startsWith("Час: ") && texts[13].endsWith(", мс"));
}

// With the console's side marked as disconnected, a tick still moves the indicator, red and then
// grey, but asks nothing and logs nothing. Closing the window then skips the two ending commands
// and the restart of the poll.
TEST_F(Binding, BaseDisconnectedWhileWaitingSendsNothingMore) {
    Connect();
    plans->binding.Start();
    orv::WaitForJobs();
    console.base.Disconnected(); // the operator disconnected the base meanwhile
    base->ClearRequests();
    log.ClearLog();
    plans->binding.Timer1Timer();
    orv::WaitForJobs();
    plans->binding.Timer1Timer();
    orv::WaitForJobs();
    EXPECT_EQ(form3.SBStatusSave->Picture(), ui::LedPicture::LedGray);
    EXPECT_TRUE(form3.Timer1->isActive());
    form3.close();
    orv::WaitForJobs();
    EXPECT_TRUE(base->Requests().empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(TimerReadStatus->isActive()) << "left off, as the base is gone";
}

// Unlike a disconnect by the operator, the console still counts the base as connected here. A tick
// logs just the empty reply and the window's timer goes on; closing tries both ending commands,
// each logging that no answer came and its time, and then restarts the poll.
TEST_F(Binding, BaseUnpluggedWhileWaitingEndsCleanly) {
    Connect();
    base->SetBindingDelay(1h);
    plans->binding.Start();
    orv::WaitForJobs();
    base->Unplug();
    plans->binding.Timer1Timer();
    orv::WaitForJobs();
    EXPECT_EQ(LogTexts(), QStringList{""});
    EXPECT_TRUE(form3.Timer1->isActive());
    form3.close();
    orv::WaitForJobs();
    const QStringList texts = LogTexts();
    EXPECT_EQ(texts.count("Немає відповіді"), 2);
    EXPECT_EQ(texts.filter("Час: ").size(), 2);
    EXPECT_TRUE(TimerReadStatus->isActive()) << "the poll finds the base gone";
    EXPECT_FALSE(form3.isVisible());
}

TEST_F(Binding, WindowHiddenByTheStatusPollStopsPolling) {
    Connect();
    plans->binding.Start();
    orv::WaitForJobs();
    ASSERT_TRUE(form3.Timer1->isActive());
    // Hiding stops the window's timer but does not take the path of a close, which sends the
    // ending commands and restarts the poll.
    form3.hide();
    EXPECT_FALSE(form3.Timer1->isActive());
    EXPECT_FALSE(TimerReadStatus->isActive()) << "no close: nothing sent, nothing restarted";
}

// The asks of the base run on its link's thread, one after the other. A tick that comes while the
// previous tick's ask is still out asks nothing and leaves the indicator as it is; closing the
// window meanwhile ends the mode after that ask's answer, and only then starts the poll.
TEST_F(Binding, TicksAndTheCloseNeverAskTheBaseWhileAnAskIsOut) {
    Connect();
    base->SetBindingDelay(1h);
    plans->binding.Start();
    orv::WaitForJobs();
    base->ClearRequests();

    // The delay keeps the first ask unanswered while the second tick is called straight after it,
    // with no wait between.
    base->DelayNextReply("GET_PRG_ABN", 300ms);
    plans->binding.Timer1Timer();
    plans->binding.Timer1Timer(); // the first ask is still out
    EXPECT_EQ(form3.SBStatusSave->Picture(), ui::LedPicture::LedRed);
    // Had the second tick counted, the indicator would be grey and the phase 1 again.
    EXPECT_EQ(plans->binding.IndicatorPhase(), 0);
    orv::WaitForJobs();
    EXPECT_EQ(Sent(), std::vector<std::string>{"GET_PRG_ABN"});
    EXPECT_EQ(LogTexts(), QStringList{"PRG_ABN:WAIT\r\n"});
    plans->binding.Timer1Timer();
    orv::WaitForJobs();
    EXPECT_EQ(Sent(), std::vector<std::string>(2, "GET_PRG_ABN")) << "the next tick asks again";
    EXPECT_EQ(form3.SBStatusSave->Picture(), ui::LedPicture::LedGray);

    base->ClearRequests();
    base->DelayNextReply("GET_PRG_ABN", 300ms);
    plans->binding.Timer1Timer();
    form3.close();
    // Checked before waiting for the jobs, while the delayed answer is still due. Starting the
    // poll here would mix its requests with the ending commands.
    EXPECT_FALSE(TimerReadStatus->isActive()) << "not before the mode has ended";
    orv::WaitForJobs();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"GET_PRG_ABN", "END_PRG_ABN", "OFF_WORK"}));
    // The log has to open with the END_PRG_ABN exchange, with no WAIT line of the last ask in
    // front of it.
    EXPECT_EQ(LogTexts().mid(0, 4),
              (QStringList{"Запит:", "END_PRG_ABN", "Відповідь:", "END_PRG_ABN:OK\r\n"}));
    EXPECT_TRUE(TimerReadStatus->isActive());
}

// Checks the window as built, before any start. Phase 1 goes with the red picture: the first tick
// shows red again and the second one grey, so at 1000 ms a full blink takes two seconds.
TEST_F(Binding, WindowIsASmallToolWindowOnTop) {
    EXPECT_EQ(form3.windowTitle(), "Прив'язка абонента");
    EXPECT_EQ(form3.size(), QSize(351, 177));
    EXPECT_TRUE(form3.windowFlags() & Qt::Tool);
    EXPECT_TRUE(form3.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form3.SBStatusSave->size(), QSize(30, 30));
    EXPECT_EQ(form3.SBStatusSave->Picture(), ui::LedPicture::LedRed);
    EXPECT_EQ(form3.Timer1->interval(), 1000);
    EXPECT_FALSE(form3.Timer1->isActive());
    EXPECT_EQ(plans->binding.IndicatorPhase(), 1);
}

} // namespace
