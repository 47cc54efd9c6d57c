// End-to-end: every scenario file that is a test by itself runs as it is. Its "# sim: OPTIONS"
// lines set up the in-process simulator with orvenna-sim's options (without such a line no
// device is connected; "--after" times count from the console's start) and its "expect" lines
// are checked by the console, which then ends with exit code 3. What a file cannot say, what
// the devices received, is checked here by the file's name.

#include "ScenarioHarness.h"

#include "sim/CommandLine.h"
#include "sim/Timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

namespace apptest {
namespace {

using DeviceCheck = std::function<void(sim::BaseStation& base)>;

int Sent(const sim::BaseStation& base, const char* command) {
    return ScenarioHarness::TimesSent(base, command);
}

int SentStartingWith(const sim::BaseStation& base, const std::string& prefix) {
    int times = 0;
    for (const sim::Request& request : base.Requests())
        times += request.bytes.rfind(prefix, 0) == 0 ? 1 : 0;
    return times;
}

// The checks of what the base station on COM1 received, by scenario name.
const std::map<std::string, DeviceCheck>& DeviceChecks() {
    static const std::map<std::string, DeviceCheck> checks = {
        {"FirmwareThreeDisablesTheVideoControls",
         [](sim::BaseStation& b) {
             EXPECT_EQ(Sent(b, "VL_SET_DELTA_GAIN:000"), 0);
             EXPECT_EQ(Sent(b, "VL_SET_FREQ:1350000"), 1);
         }},
        {"FirmwareFourEnablesThem",
         [](sim::BaseStation& b) { EXPECT_EQ(Sent(b, "VL_SET_DELTA_GAIN:012"), 1); }},
        {"TemperatureThresholdStartingWithZeroIsReplaced",
         [](sim::BaseStation& b) { EXPECT_EQ(Sent(b, "SET_TEMPER_THRESHOLD:70"), 1); }},
        {"ReplyThatIsNotANumberStopsTheConnectionNotConnected",
         [](sim::BaseStation& b) {
             EXPECT_EQ(Sent(b, "GET_POW_ABN"), 0) << "the handler stops there";
             EXPECT_EQ(Sent(b, "GET_STATE"), 0) << "the poll was not started";
         }},
        {"LinkOffResetsTheTelemetry",
         [](sim::BaseStation& b) {
             // In "MST_OFF" the quality and subscriber telemetry are not asked for.
             const auto requests = b.Requests();
             size_t lastOff = 0;
             for (size_t i = 0; i < requests.size(); ++i)
                 if (requests[i].bytes == "OFF_WORK")
                     lastOff = i;
             for (size_t i = lastOff; i < requests.size(); ++i)
                 EXPECT_NE(requests[i].bytes, "GET_QVOL_PACK");
         }},
        {"PowerTrackBarEnds",
         [](sim::BaseStation& b) {
             EXPECT_EQ(Sent(b, "SET_POW_MST:7"), 1);
             EXPECT_EQ(Sent(b, "SET_POW_ABN:0"), 1);
             EXPECT_EQ(b.BasePower(), 7);
         }},
        {"RfOnRetriesTheFrequencyOnceRefused",
         [](sim::BaseStation& b) {
             EXPECT_EQ(Sent(b, "VL_SET_FREQ:1350000"), 2);
             EXPECT_EQ(Sent(b, "ON_WORK"), 1) << "a second RF On sends nothing";
         }},
        {"RfOnGivesUpAfterThreeRefusals",
         [](sim::BaseStation& b) { EXPECT_EQ(Sent(b, "VL_SET_FREQ:1350000"), 3); }},
        {"RfOnWithoutFrequencyReply",
         [](sim::BaseStation& b) { EXPECT_EQ(Sent(b, "VL_SET_FREQ:1350000"), 1); }},
        {"MultiSubscriberClearing",
         [](sim::BaseStation& b) {
             EXPECT_EQ(Sent(b, "SET_NUM_ABN:05"), 1);
             // Once at connection, once when clearing with subscriber 5; not when 1 is selected.
             EXPECT_EQ(Sent(b, "SET_NUM_ABN:01"), 2);
             EXPECT_EQ(b.ActiveSubscriber(), 1);
         }},
        {"ProgrammingVerifies",
         [](sim::BaseStation& b) {
             EXPECT_NE(b.LineId(), "00000000");
             EXPECT_NE(b.ChannelRowAt(15), sim::ChannelRow{});
             EXPECT_EQ(b.StateWord(), "MST_OFF");
         }},
        {"BindingThirdSubscriberUntilEndOk",
         [](sim::BaseStation& b) { EXPECT_EQ(b.BoundSubscriber(), 3); }},
        {"BindingWindowClosedEarly",
         [](sim::BaseStation& b) { EXPECT_EQ(b.BoundSubscriber(), 0); }},
        {"FirmwareThreeLeavesOnlyOutputOnAndOff",
         [](sim::BaseStation& b) {
             EXPECT_EQ(Sent(b, "VL_SET_TX_GAIN:1"), 1);
             EXPECT_EQ(Sent(b, "VL_SET_TX_GAIN:0"), 1);
             EXPECT_EQ(SentStartingWith(b, "VL_SET_DELTA_GAIN:"), 0);
             EXPECT_FALSE(b.VideoOutputOn());
         }},
        {"WithTheLinkOffNothingIsRequested",
         [](sim::BaseStation& b) { EXPECT_EQ(SentStartingWith(b, "VL_"), 0); }},
        {"RfOnSendsAFractionalFrequencyInKilohertz",
         [](sim::BaseStation& b) {
             EXPECT_EQ(Sent(b, "VL_SET_FREQ:1400500"), 1);
             EXPECT_EQ(SentStartingWith(b, "VL_SET_FREQ:"), 1);
             EXPECT_EQ(b.VideoFrequencyKhz(), 1400500);
         }},
        {"RfOnWithAnEmptyListSendsNoFrequency",
         [](sim::BaseStation& b) {
             EXPECT_EQ(Sent(b, "ON_WORK"), 1);
             EXPECT_EQ(SentStartingWith(b, "VL_SET_FREQ:"), 0);
         }},
        {"LedsNeedTheLinkOn",
         [](sim::BaseStation& b) {
             EXPECT_EQ(Sent(b, "STATE_LED:1"), 0);
             EXPECT_EQ(Sent(b, "STATE_LED:0"), 1);
         }},
    };
    return checks;
}

// The names of tests/scenarios/*.scenario that are tests by themselves, sorted.
std::vector<std::string> ScenariosOnTheirOwn() {
    std::vector<std::string> names;
    const std::filesystem::path folder =
        std::filesystem::path(ORVENNA_SOURCE_DIR) / "tests" / "scenarios";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".scenario" && ChecksItself(Script(name)))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ScenarioFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioFile, MeetsItsExpectations) {
    const std::string script = Script(GetParam());
    ScenarioHarness harness;
    sim::SimOptions options;
    std::vector<std::string> words;
    if (SimulatorOptions(script, &words)) {
        std::string error;
        ASSERT_TRUE(sim::ParseCommandLine(words, &options, &error)) << error;
        ASSERT_NO_THROW(sim::ApplyOptions(options, &harness.Sim()));
    }
    harness.Sim().Start();
    const sim::Timeline timeline(options.later, harness.Sim(), [](const std::string&) {});
    const QStringList output = harness.Run(script);
    ExpectRunPrinted(harness, output, {});

    const auto check = DeviceChecks().find(GetParam());
    if (check != DeviceChecks().end()) {
        auto* base = dynamic_cast<sim::BaseStation*>(harness.Sim().DeviceAt(1));
        ASSERT_NE(base, nullptr) << "the checks are on the base station on COM1";
        check->second(*base);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioFile, ::testing::ValuesIn(ScenariosOnTheirOwn()),
                         [](const ::testing::TestParamInfo<std::string>& row) {
                             return row.param;
                         });

// A check kept for a file that was renamed, or lost its "# sim:" and "expect" lines, would
// silently no longer run.
TEST(ScenarioFileChecks, EachBelongsToAFileThatRunsOnItsOwn) {
    const std::vector<std::string> names = ScenariosOnTheirOwn();
    for (const auto& [name, check] : DeviceChecks())
        EXPECT_TRUE(std::find(names.begin(), names.end(), name) != names.end()) << name;
}

} // namespace
} // namespace apptest
