// End-to-end: the service terminal driven through the console binary against the simulated
// base station on COM1.

#include "ScenarioHarness.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace apptest {
namespace {

struct TerminalCase {
    const char* name;
    std::string script;
    QStringList expected;
    const char* sent; // what the base station must have received exactly once; null = nothing
    bool timed;       // the output holds a "Час: N, мс" log line
};

const TerminalCase kTerminalCases[] = {
    {"GetTypeAfterScanAndConnect",
     Script("GetTypeAfterScanAndConnect"),
     {"SBStatusBase.picture=LedGreen", "SBStatusBase.down=false",
      "StatusBar1.0.text=Базова станція підключена", "log: Запит:", "log: GET_TYPE\\n",
      "log: Відповідь:", "log: FR_HOPP_MASTER\\r\\n", "log: "},
     "GET_TYPE\n",
     true},
    {"SendWithoutConnection",
     Script("SendWithoutConnection"),
     {"message: Пристрій не підключено"},
     nullptr,
     false},
    {"SeparatorEntryAndDisconnect",
     Script("SeparatorEntryAndDisconnect"),
     {"log: -------------\\n", "log: Пристрій відключено.", "SBStatusBase.picture=LedRed",
      "StatusBar1.0.text=Базова станція не підключена"},
     "-------------\n",
     true},
};

class TerminalScenario : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(TerminalScenario, Runs) {
    const TerminalCase& c = GetParam();
    ScenarioHarness harness;
    sim::BaseStation& base = harness.Sim().AddBase(1);
    harness.Sim().Start();
    const QStringList output = harness.Run(c.script);
    ExpectRunPrinted(harness, output, c.expected);
    static const QRegularExpression timing(QStringLiteral("^log: Час: \\d+, мс$"));
    EXPECT_EQ(output.indexOf(timing) >= 0, c.timed);
    if (c.sent)
        EXPECT_EQ(ScenarioHarness::TimesSent(base, c.sent), 1);
    else
        EXPECT_TRUE(base.Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Terminal, TerminalScenario, ::testing::ValuesIn(kTerminalCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace apptest
