// A device that serves one command after the other answers one of them late, after the console
// gave up on it: the late reply holds back the replies asked after it, so it arrives first. In
// every flow the command after it takes its own reply or fails; the late one is never shown as
// anything, nor does it turn an indicator green. Delays across the give-up time, up to 2 s late.

#include "WindowsFixture.h"

#include "common/LogTexts.h"

#include "link/LinkWorker.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <string>

namespace {

struct Flow {
    const char* name;
    // What is late: the command (or packet name) and the reply it gets, tagged so that it can
    // be recognised wherever it lands.
    const char* late;
    const char* tag;
    // Runs the flow on a connected base (false: the base is not connected first).
    std::function<void(app::Windows&)> run;
    bool connectFirst = true;
    // What the windows must show afterwards, besides the tag never in the log.
    std::function<void(app::Windows&)> check;
};

struct FlowCase {
    const Flow* flow;
    int delayMs;
};

void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.flow->name << "_" << c.delayMs;
}

void RunEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

const Flow kFlows[] = {
    {"Connection", "OFF_WORK", "OFF_WORK:LATE",
     [](app::Windows& w) {
         w.Form1->SBStatusBase->click();
         orv::WaitForJobs();
     },
     false, [](app::Windows& w) { EXPECT_TRUE(w.console.base.Connected()); }},
    {"RfOnLevel", "VL_SET_DELTA_GAIN:012", "GAIN:LATE",
     [](app::Windows& w) { w.Form1->SBRFOnBase->click(); }, true,
     [](app::Windows& w) {
         EXPECT_EQ(w.Form1->SB_Video_Status->Picture(), ui::LedPicture::LedRed)
             << "the transmitter refused every frequency";
     }},
    {"BaseSettings", "SET_SKP:077", "SKP:LATE",
     [](app::Windows& w) {
         w.Form5->LabEdSKP->setText("77");
         w.Form5->SpeedButton1->click();
         orv::WaitForJobs();
     }},
    {"Binding", "OFF_WORK", "OFF_WORK:LATE",
     [](app::Windows& w) { w.Form1->SBSaveFromSlave->click(); }},
    {"Programming", "SET_SERV:", "SERV:LATE",
     [](app::Windows& w) { w.Form1->SBSaveFromBase->click(); }},
};

// The windows over a base station that serves one command after the other.
template <typename Param>
class OverAnInOrderBase : public SimulatedWindowsFixture,
                          public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override {
        base = &simulator->AddBase(1);
        base->SetRepliesInOrder(true);
        StartUpWithSimulator();
    }
    sim::BaseStation* base = nullptr;
};

using InOrderLateReply = OverAnInOrderBase<FlowCase>;

TEST_P(InOrderLateReply, NeverTakesTheLateReplyForAnother) {
    const Flow& flow = *GetParam().flow;
    if (flow.connectFirst) {
        windows->Form1->SBStatusBase->click();
        orv::WaitForJobs();
        ASSERT_TRUE(windows->console.base.Connected());
        windows->Form1->TimerReadStatus->stop(); // the flow alone talks to the base
    }
    base->SetReplyOverride(flow.late, std::string(flow.tag) + "\r\n");
    base->SetReplyOverride("VL_SET_FREQ:1350000", "ERR\r\n");
    base->DelayNextReply(flow.late, std::chrono::milliseconds(GetParam().delayMs));

    flow.run(*windows);
    RunEvents(300); // whatever was still on its way has come

    for (const QString& line : ::test::LogTexts(windows->log))
        EXPECT_FALSE(line.contains(QLatin1String(flow.tag))) << line.toStdString();
    if (flow.check)
        flow.check(*windows);
}

std::vector<FlowCase> Cases() {
    std::vector<FlowCase> cases;
    for (const Flow& flow : kFlows)
        for (const int delay : {1050, 1600, 1990})
            cases.push_back({&flow, delay});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Flows, InOrderLateReply, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FlowCase>& row) {
                             return std::string(row.param.flow->name) + "_" +
                                    std::to_string(row.param.delayMs);
                         });

// The poll: a telemetry reply that comes late never becomes the next tick's state.
using InOrderLatePoll = OverAnInOrderBase<int>;

TEST_P(InOrderLatePoll, StateIsNeverTheTelemetry) {
    app::TForm1& form = *windows->Form1;
    form.SBStatusBase->click();
    orv::WaitForJobs();
    ASSERT_TRUE(windows->console.base.Connected());
    form.TimerReadStatus->stop(); // the ticks are run by hand
    base->DelayNextReply("GET_TELEMETRY_BASE", std::chrono::milliseconds(GetParam()));
    for (int tick = 0; tick < 3; ++tick) {
        windows->statusPoll->Tick();
        orv::WaitForJobs();
        EXPECT_FALSE(form.EditSTATE2->text().contains("Vpow"))
            << form.EditSTATE2->text().toStdString();
        RunEvents(200);
    }
    EXPECT_TRUE(form.EditSTATE2->text().startsWith("MST_")) << "in step again";
    EXPECT_TRUE(windows->console.base.Connected());
}

INSTANTIATE_TEST_SUITE_P(Delays, InOrderLatePoll, ::testing::Values(1050, 1240, 1600, 1990));

} // namespace
