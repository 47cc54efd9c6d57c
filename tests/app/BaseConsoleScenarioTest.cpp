// End-to-end: the console binary runs scenarios against the simulated base station, where the
// set-up or the change while the console runs is more than orvenna-sim's options can say (the
// scenario files that say all themselves run in ScenarioFileTest). Each row sets the devices
// up, runs its script (tests/scenarios/NAME.scenario) and checks the printed lines and what the
// devices got.

#include "ScenarioHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace apptest {
namespace {

using namespace std::chrono_literals;

struct ScenarioCase {
    const char* name;
    std::function<void(sim::Simulator&)> setUp;
    std::string script;
    QStringList expected;
    // Checks on what the devices received; COM1 is the first device added.
    std::function<void(sim::Simulator&, sim::BaseStation*)> check = {};
    // Optional change of a device while the console runs.
    int actionAfterMs = -1;
    std::function<void(sim::BaseStation&)> action = {};
};

void PrintTo(const ScenarioCase& c, std::ostream* os) {
    *os << c.name;
}

// A base station on COM1 with the given set-up applied.
std::function<void(sim::Simulator&)> Base(std::function<void(sim::BaseStation&)> setUp = {}) {
    return [setUp](sim::Simulator& s) {
        sim::BaseStation& b = s.AddBase(1);
        if (setUp)
            setUp(b);
    };
}

std::string CaseName(const ::testing::TestParamInfo<ScenarioCase>& row) {
    return row.param.name;
}

class BaseConsoleScenario : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(BaseConsoleScenario, Runs) {
    const ScenarioCase& c = GetParam();
    ScenarioHarness harness;
    sim::BaseStation* base = nullptr;
    if (c.setUp)
        c.setUp(harness.Sim());
    harness.Sim().Start();
    // The base station, when there is one on COM1, for checks and actions.
    base = dynamic_cast<sim::BaseStation*>(harness.Sim().DeviceAt(1));
    const QStringList output =
        c.action ? harness.Run(c.script, c.actionAfterMs, [&] { c.action(*base); })
                 : harness.Run(c.script);
    ExpectRunPrinted(harness, output, c.expected);
    if (c.check)
        c.check(harness.Sim(), base);
}

const ScenarioCase kConnectionCases[] = {
    {"SilentAndLatePortsAreSkipped",
     [](sim::Simulator& s) {
         s.AddBase(1).SetSilent(true);
         s.AddBase(2).SetReplyDelay(1200ms);
         s.AddBase(3);
     },
     Script("SilentAndLatePortsAreSkipped"),
     {"log: Підключаємося до порту № - 1",
      "log: Нема відповіді. Переходимо до наступного пристрою.",
      "log: Підключаємося до порту № - 2",
      "log: Нема відповіді. Переходимо до наступного пристрою.", "log: COM порт № - 3"}},
    {"TwoBaseStationsTheLowestPortWins",
     [](sim::Simulator& s) {
         s.AddBase(1);
         s.AddBase(2);
     },
     Script("TwoBaseStationsTheLowestPortWins"),
     {"log: COM порт № - 1", "!log: Підключаємося до порту № - 2"},
     [](sim::Simulator& s, sim::BaseStation*) {
         EXPECT_TRUE(s.DeviceAt(2)->Requests().empty()) << "the second base must not be probed";
     }},
    {"SettingsReadAtConnection",
     Base([](sim::BaseStation& b) {
         b.SetPowerLevels(5, 2);
         b.SetRate(95);
         b.SetUartSpeed("9600");
     }),
     Script("SettingsReadAtConnection"),
     {"Edit1.text=5", "Edit2.text=2", "TrackBarPowBase.position=2", "TrackBarPowBase.enabled=true",
      "TrackBarPowSlave.position=5", "RB_Rate2.checked=true", "TForm5.LabEd3.text=9600",
      "TForm5.CBoxUART1_M.index=0",
      "StatusBar1.1.text=Серійний номер - 00012345    Версія ПЗ - 004", "RB_ABN_1.checked=true",
      "SBStatusBase.picture=LedGreen"},
     [](sim::Simulator&, sim::BaseStation* b) {
         // Loading the device's values into the controls sends nothing back.
         for (const char* command : {"SET_POW_MST:5", "SET_POW_ABN:2", "SET_RATE:95"})
             EXPECT_EQ(ScenarioHarness::TimesSent(*b, command), 0) << command;
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "OFF_WORK"), 1);
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "SET_ANT:1"), 1);
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "SET_CNTRL:USB"), 1);
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "SET_NUM_ABN:01"), 1);
     }},
    {"HoldChannelsOfTenAreRaisedToFifty",
     Base([](sim::BaseStation& b) { b.SetSkp(10); }),
     Script("HoldChannelsOfTenAreRaisedToFifty"),
     {"TForm5.LabEdSKP.text=50"},
     [](sim::Simulator&, sim::BaseStation* b) {
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "SET_SKP:050"), 1);
     }},
    {"HoldChannelsOfElevenAreKept",
     Base([](sim::BaseStation& b) {
         b.SetSkp(11);
         b.SetTemperatureThreshold("70");
     }),
     Script("HoldChannelsOfElevenAreKept"),
     {"TForm5.LabEdSKP.text=11"},
     [](sim::Simulator&, sim::BaseStation* b) {
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "SET_SKP:050"), 0);
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "SET_TEMPER_THRESHOLD:70"), 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Connection, BaseConsoleScenario, ::testing::ValuesIn(kConnectionCases),
                         CaseName);

const ScenarioCase kPollCases[] = {
    {"KeepAliveAnsweredOnlyAfterTheRepeat",
     Base(),
     Script("KeepAliveAnsweredOnlyAfterTheRepeat"),
     {"log: Пристрій відключено.", "SBStatusBase.picture=LedRed"},
     {},
     2600,
     [](sim::BaseStation& b) { b.SetReplyDelay(1200ms); }},
};

INSTANTIATE_TEST_SUITE_P(Poll, BaseConsoleScenario, ::testing::ValuesIn(kPollCases), CaseName);

} // namespace
} // namespace apptest
