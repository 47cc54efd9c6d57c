// The console's windows in this process against the simulator: situations a scenario cannot
// set up (a base already connected by other means, a directly connected subscriber) and the
// rule that poll ticks never overlap.

#include "WindowsFixture.h"

#include "common/LogTexts.h"

#include "link/Pauses.h"
#include "link/PortNames.h"

#include "link/LinkWorker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Drives the real windows against a simulator that has a base station on port 1 and a subscriber
// on port 2. A click or a Tick() asks for work, and orv::WaitForJobs() lets it end before a test
// looks at the windows, the log or the requests the simulated devices recorded. RunEvents()
// instead lets the poll timer and queued calls run by themselves for a while. Faults are put in
// through the device pointers, and through the whileBoxOpen hook while a message box is showing.
class PollInProcess : public SimulatedWindowsFixture {
protected:
    void SetUp() override {
        // Both devices exist before the windows start. The pointers refer to objects the simulator
        // hands out by reference, so the fixture does not delete them.
        base = &simulator->AddBase(1);
        subscriber = &simulator->AddSubscriber(2);
        StartUpWithSimulator();
    }
    void RunEvents(int ms) {
        // A nested loop keeps timers and queued calls going, which a plain sleep would stall. The
        // loop is also the timer's context object, so a late quit cannot reach a loop that is
        // gone.
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QStringList LogTexts() const { return ::test::LogTexts(windows->log); }
    app::TForm1& form() { return *windows->Form1; }

    sim::BaseStation* base = nullptr;
    sim::Subscriber* subscriber = nullptr;
};

TEST_F(PollInProcess, ConnectWhenTheBaseIsAlreadyConnectedProbesNothing) {
    orv::Console& c = windows->console;
    // Opening the port by hand skips the scan and the settings exchange of a normal connection.
    // The request lists can therefore be expected empty at the end: a command sent by the click
    // would show up there.
    ASSERT_TRUE(c.base.OpenPort(c.ports, 1));
    c.base.Opened();
    form().SBStatusBase->click();
    orv::WaitForJobs();

    QStringList offered;
    for (int i = 0; i < windows->Form2->CBComUnit1->count(); ++i)
        offered << windows->Form2->CBComUnit1->itemText(i);
    EXPECT_EQ(offered, QStringList{"2"}) << "the open port is not free";
    EXPECT_TRUE(form().SBStatusBase->isChecked());
    EXPECT_FALSE(form().TimerReadStatus->isActive());
    EXPECT_TRUE(base->Requests().empty());
    EXPECT_TRUE(subscriber->Requests().empty());
}

TEST_F(PollInProcess, SubscriberUnpluggedWhileBothArePolled) {
    form().SBStatusBase->click();
    orv::WaitForJobs();
    ASSERT_TRUE(windows->console.base.Connected());
    orv::Console& c = windows->console;
    ASSERT_TRUE(orv::OpenComPort(c.ports, 2, c.subscriber.Port(), orv::SubscriberBaud));
    c.subscriber.Opened();
    // setChecked() emits no clicked(), so the button shows the hand-made connection without asking
    // for a new one.
    windows->Form5->SBStatusSlave->setChecked(true);

    // A first tick with both devices answering gives the green baseline, so the red seen later can
    // only come from the unplugging.
    windows->statusPoll->Tick();
    orv::WaitForJobs();

    EXPECT_EQ(windows->Form5->SBStatusSlave->Picture(), ui::LedPicture::LedGreen);
    subscriber->Unplug();
    // The log is compared below as an exact list, so the lines of the connection and of the first
    // tick have to go first.
    windows->log.ClearLog();
    // The count has to grow during the second tick; a tick that gave up at the lost subscriber
    // would leave it unchanged.
    const size_t baseRequests = base->Requests().size();
    windows->statusPoll->Tick();
    orv::WaitForJobs();

    EXPECT_FALSE(c.subscriber.Connected());
    EXPECT_TRUE(c.subscriber.Port().empty());
    EXPECT_EQ(windows->Form5->SBStatusSlave->Picture(), ui::LedPicture::LedRed);
    EXPECT_FALSE(windows->Form5->SBStatusSlave->isChecked());
    EXPECT_EQ(LogTexts(), (QStringList{"Пристрій відключено.", ""}));
    EXPECT_TRUE(c.base.Connected());
    EXPECT_GT(base->Requests().size(), baseRequests) << "the base part goes on";
    EXPECT_EQ(form().SBStatusBase->Picture(), ui::LedPicture::LedGreen);
}

TEST_F(PollInProcess, TicksNeverOverlapEvenWhenTheTimerFiresDuringTheirPauses) {
    form().SBStatusBase->click();
    orv::WaitForJobs();
    form().SBRFOnBase->click();
    orv::WaitForJobs();
    ASSERT_TRUE(windows->console.base.RadioLinkOn());
    // The commands of the connection and of RF On are no part of a poll cycle.
    base->ClearRequests();
    // Qt never re-enters a timer's handler from its own pauses, so a second source of ticks,
    // a queued call that re-queues itself, lands in every 10 ms pause of a running tick.
    bool requesting = true;
    // The lambda refers to the flag and to itself by reference, so both must outlive a queued
    // call. Clearing the flag ends the chain: the next call returns without queuing another.
    std::function<void()> request = [&] {
        if (!requesting)
            return;
        windows->statusPoll->Tick();
        QMetaObject::invokeMethod(qApp, request, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(qApp, request, Qt::QueuedConnection);
    RunEvents(600);
    requesting = false;
    orv::WaitForJobs();

    const std::vector<std::string> cycle = {"GET_TYPE", "GET_STATE", "GET_QVOL_PACK",
                                            "GET_TELEMETRY_ABN", "GET_TELEMETRY_BASE"};
    const auto requests = base->Requests();
    ASSERT_GE(requests.size(), cycle.size() * 3) << "several ticks ran";
    // Every tick's requests come as one uninterrupted cycle.
    size_t start = 0;
    // The poll timer is still running, so the list may begin with the tail of a tick that was
    // under way when it was cleared. With two such requests start is 2, and request 8 is compared
    // with cycle[(8 - 2) % 5], which is GET_STATE.
    while (start < requests.size() && requests[start].bytes != "GET_TYPE")
        ++start;
    for (size_t i = start; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].bytes, cycle[(i - start) % cycle.size()]) << "request " << i;
}

TEST_F(PollInProcess, ABoxThatARadioButtonRaisesDuringATickLeavesThePollTicking) {
    form().SBStatusBase->click();
    orv::WaitForJobs();
    ASSERT_TRUE(windows->console.base.Connected());
    ASSERT_FALSE(windows->console.base.RadioLinkOn());
    {
        // The blocker keeps the button's own handler quiet while the test checks it, and its scope
        // ends before the poll runs, so the handlers the poll sets off work as usual.
        const QSignalBlocker quiet(form().RadioButton1);
        form().RadioButton1->setChecked(true); // LEDs on, as shown before the poll reads them
    }
    // The base reports the link on and its LEDs off: the poll checks "LEDs off", whose handler
    // refuses with a box, since the console's link flag is off.
    base->SetStateWord("MST_ON");
    base->SetLedMode(1);
    // GET_TYPE opens each poll cycle, so counting it counts the ticks that have started.
    auto keepAlives = [&] {
        const auto requests = base->Requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const sim::Request& r) { return r.bytes == "GET_TYPE"; });
    };
    // Stays at -1 if the box never opens, so the check for at least 2 then fails instead of
    // passing unnoticed.
    long long duringBox = -1;
    bool seen = false;
    whileBoxOpen = [&](const QString& line) {
        if (seen || !line.startsWith("message: Радіолінія вимкнена."))
            return;
        // Set before the events run: the ticks inside the nested loop may raise the same box
        // again, and the hook must not start a second wait.
        seen = true;
        // A box opened inside the tick would keep that tick unfinished until the operator closed
        // it, and no further tick could run meanwhile.
        EXPECT_FALSE(windows->statusPoll->TickRunning()) << "shown after the tick";
        const long long before = keepAlives();
        RunEvents(3500); // the operator reads the box
        duringBox = keepAlives() - before;
    };
    // The wait in the hook is nested in this one. If it lasts longer, this loop ends only after
    // the hook has returned, so duringBox is set by then.
    RunEvents(2500);

    EXPECT_TRUE(boxes.contains("message: Радіолінія вимкнена. Керування світлодіодами неможливе."))
        << boxes.join('\n').toStdString();
    EXPECT_GE(duringBox, 2) << "keep-alives go on while the box is open";
    EXPECT_TRUE(windows->console.base.Connected());
}

TEST_F(PollInProcess, OneLateReplyDoesNotPutLaterExchangesOutOfStep) {
    form().SBStatusBase->click();
    orv::WaitForJobs();
    ASSERT_TRUE(windows->console.base.Connected());
    form().TimerReadStatus->stop(); // the ticks are run by hand
    // 1100 ms is longer than the console waits for this reply, so the tick gives up on it and
    // shows N/A for both voltages.
    base->DelayNextReply("GET_TELEMETRY_BASE", std::chrono::milliseconds(1100));
    windows->statusPoll->Tick();
    orv::WaitForJobs();
    EXPECT_EQ(form().StatusBar1->PanelText(2), "Vmst - N/A;   Vslv - N/A");
    RunEvents(300); // the late line arrives and waits in the input queue

    // Taken for the answer to the next command, the late line would shift the replies after it by
    // one. The underscore tells the two apart: a state word looks like "MST_ON", a telemetry line
    // like "MST Vpow:...".
    for (int tick = 0; tick < 2; ++tick) {
        windows->statusPoll->Tick();
        orv::WaitForJobs();
        EXPECT_TRUE(form().EditSTATE2->text().startsWith("MST_"))
            << form().EditSTATE2->text().toStdString();
        EXPECT_TRUE(form().StatusBar1->PanelText(2).startsWith("Vmst - ") &&
                    !form().StatusBar1->PanelText(2).startsWith("Vmst - N/A"))
            << form().StatusBar1->PanelText(2).toStdString();
    }
    EXPECT_TRUE(windows->console.base.Connected());
}

TEST_F(PollInProcess, TicksGoOnWhileAnErrorReportIsOpen) {
    // "1x0" cannot be converted to a number, so the same error comes back with each telemetry
    // reply, also while its first box is still open.
    base->SetReplyOverride("GET_TELEMETRY_BASE", "MST Vpow:1x0; Temper:030\r\n");
    form().SBStatusBase->click();
    orv::WaitForJobs();
    ASSERT_TRUE(windows->console.base.Connected());
    ASSERT_TRUE(form().TimerReadStatus->isActive());
    bool open = false;
    // The flag keeps the hook from nesting in itself. The first wait collects repeated errors with
    // the base present, the second gives the poll time to notice that it is gone.
    whileBoxOpen = [&](const QString& line) {
        if (open || !line.startsWith("error:"))
            return;
        open = true;
        RunEvents(2500); // the operator reads the box; the timer keeps ticking
        base->Unplug();
        RunEvents(2500);
        open = false;
    };
    windows->log.ClearLog();
    RunEvents(1500);

    // The repeated errors must not pile up as boxes: one is shown, and later ones become red log
    // lines.
    EXPECT_EQ(boxes.filter("error:").size(), 1) << boxes.join('\n').toStdString();
    EXPECT_EQ(boxes.filter("error:").value(0), "error: '1x0' is not a valid integer value");
    bool logged = false;
    for (const orv::LogLine& line : windows->log.Lines())
        logged |= line.text == "'1x0' is not a valid integer value" &&
                  line.style.colour == orv::LogColour::Red;
    EXPECT_TRUE(logged) << "a later error while the box is open goes to the log";
    EXPECT_FALSE(windows->console.base.Connected()) << "a lost base is noticed with the box open";
    EXPECT_EQ(form().SBStatusBase->Picture(), ui::LedPicture::LedRed);
    EXPECT_FALSE(form().SBStatusBase->isChecked());
}

TEST_F(PollInProcess, AClickOfTheBaseButtonWhileItConnectsLetsTheConnectionGoOn) {
    form().SBStatusBase->click();
    // No WaitForJobs() stands between the two clicks, so the second meets a connection still in
    // progress. It must neither cancel it nor leave the button unchecked.
    form().SBStatusBase->click(); // while the scan runs
    // Hooking the log places the third click exactly at the serial number exchange, with no
    // dependence on timing.
    QObject::connect(&windows->log, &orv::ExchangeLog::LineAppended, [&](const orv::LogLine& line) {
        if (line.text.startsWith("GET_SER_NUMB"))
            form().SBStatusBase->click(); // while the station's settings are read
    });
    orv::WaitForJobs();

    EXPECT_TRUE(windows->console.base.Connected());
    EXPECT_TRUE(form().SBStatusBase->isChecked());
    EXPECT_TRUE(form().TimerReadStatus->isActive());
    EXPECT_FALSE(LogTexts().contains("Базова станція відключена."));
}

TEST_F(PollInProcess, ConnectionThatLosesTheBaseHalfWayEndsNotConnected) {
    // The log line marks the moment the base has been found but the connection has not ended, so
    // unplugging there hits the middle of the sequence on each run.
    QObject::connect(&windows->log, &orv::ExchangeLog::LineAppended, [&](const orv::LogLine& line) {
        if (line.text == "Базовая станція підключена.")
            base->Unplug();
    });
    form().SBStatusBase->click();
    orv::WaitForJobs();

    orv::Console& c = windows->console;
    EXPECT_FALSE(c.base.Connected());
    EXPECT_FALSE(c.base.Polled());
    // The port has to be given up as well as the connected flag.
    EXPECT_TRUE(c.base.Port().empty());
    EXPECT_FALSE(form().SBStatusBase->isChecked());
    EXPECT_EQ(form().SBStatusBase->Picture(), ui::LedPicture::LedRed);
    EXPECT_EQ(form().StatusBar1->PanelText(0), "Базова станція не підключена");
    EXPECT_FALSE(form().TimerReadStatus->isActive());
    // The exact list also proves that the loss is reported once, however many exchanges were still
    // to come.
    EXPECT_EQ(boxes.filter("error:"),
              QStringList{"error: Зв'язок з базовою станцією втрачено під час підключення."});
}

} // namespace
