// The console's windows in this process against the simulator: situations a scenario cannot
// set up (a base already connected by other means, a directly connected subscriber) and the
// rule that poll ticks never overlap.

#include "WindowsFixture.h"

#include "link/Pauses.h"
#include "link/PortNames.h"
#include "sim/Simulator.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace {

class PollInProcess : public WindowsFixture {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvenna-poll-XXXXXX");
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        simulator = std::make_unique<sim::Simulator>(dir + "/ports");
        base = &simulator->AddBase(1);
        subscriber = &simulator->AddSubscriber(2);
        simulator->Start();
        StartUp();
        orv::SetPortDirectory(dir + "/ports");
    }
    void TearDown() override {
        windows.reset();
        simulator.reset();
        orv::SetPortDirectory("");
        std::filesystem::remove_all(dir);
    }
    void RunEvents(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QStringList LogTexts() const {
        QStringList texts;
        for (const orv::LogLine& line : windows->log.Lines())
            texts << line.text;
        return texts;
    }
    app::TForm1& form() { return *windows->Form1; }

    std::string dir;
    std::unique_ptr<sim::Simulator> simulator;
    sim::BaseStation* base = nullptr;
    sim::Subscriber* subscriber = nullptr;
};

TEST_F(PollInProcess, ConnectWhenTheBaseIsAlreadyConnectedProbesNothing) {
    orv::Console& c = windows->console;
    ASSERT_TRUE(orv::OpenComPort(1, c.BasePort, orv::ComBaudRate));
    c.BaseConnected = true; // as the service terminal leaves it
    form().SBStatusBase->click();

    QStringList ports;
    for (int i = 0; i < windows->Form2->CBComUnit1->count(); ++i)
        ports << windows->Form2->CBComUnit1->itemText(i);
    EXPECT_EQ(ports, QStringList{"2"}) << "the open port is not free";
    EXPECT_TRUE(form().SBStatusBase->isChecked());
    EXPECT_FALSE(form().TimerReadStatus->isActive());
    EXPECT_TRUE(base->Requests().empty());
    EXPECT_TRUE(subscriber->Requests().empty());
}

TEST_F(PollInProcess, SubscriberUnpluggedWhileBothArePolled) {
    form().SBStatusBase->click();
    ASSERT_TRUE(windows->console.BaseConnected);
    orv::Console& c = windows->console;
    ASSERT_TRUE(orv::OpenComPort(2, c.SubscriberPort, orv::SubscriberBaud));
    c.SubscriberConnected = true;
    windows->Form5->SBStatusSlave->setChecked(true);

    windows->statusPoll->Tick();
    EXPECT_EQ(windows->Form5->SBStatusSlave->Picture(), ui::LedPicture::LedGreen);
    subscriber->Unplug();
    windows->log.ClearLog();
    const size_t baseRequests = base->Requests().size();
    windows->statusPoll->Tick();

    EXPECT_FALSE(c.SubscriberConnected);
    EXPECT_TRUE(c.SubscriberPort.empty());
    EXPECT_EQ(windows->Form5->SBStatusSlave->Picture(), ui::LedPicture::LedRed);
    EXPECT_FALSE(windows->Form5->SBStatusSlave->isChecked());
    EXPECT_EQ(LogTexts(), (QStringList{"Пристрій відключено.", ""}));
    EXPECT_TRUE(c.BaseConnected);
    EXPECT_GT(base->Requests().size(), baseRequests) << "the base part goes on";
    EXPECT_EQ(form().SBStatusBase->Picture(), ui::LedPicture::LedGreen);
}

TEST_F(PollInProcess, TicksNeverOverlapEvenWhenTheTimerFiresDuringTheirPauses) {
    form().SBStatusBase->click();
    form().SBRFOnBase->click();
    ASSERT_TRUE(windows->console.RadioLinkOn);
    base->ClearRequests();
    // Qt never re-enters a timer's handler from its own pauses, so a second source of ticks,
    // a queued call that re-queues itself, lands in every 10 ms pause of a running tick.
    bool requesting = true;
    std::function<void()> request = [&] {
        if (!requesting)
            return;
        windows->statusPoll->Tick();
        QMetaObject::invokeMethod(qApp, request, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(qApp, request, Qt::QueuedConnection);
    RunEvents(600);
    requesting = false;
    QCoreApplication::processEvents();
    orv::SleepMs(50);

    const std::vector<std::string> cycle = {"GET_TYPE", "GET_STATE", "GET_QVOL_PACK",
                                            "GET_TELEMETRY_ABN", "GET_TELEMETRY_BASE"};
    const auto requests = base->Requests();
    ASSERT_GE(requests.size(), cycle.size() * 3) << "several ticks ran";
    // Every tick's requests come as one uninterrupted cycle.
    size_t start = 0;
    while (start < requests.size() && requests[start].bytes != "GET_TYPE")
        ++start;
    for (size_t i = start; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].bytes, cycle[(i - start) % cycle.size()]) << "request " << i;
}

} // namespace
