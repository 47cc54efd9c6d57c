// End-to-end: the console binary steers the simulated video transmitter behind the base
// station, and edits the working frequency list in a working folder of its own. Each row runs
// tests/scenarios/NAME.scenario and checks the printed lines and what the base station got; it
// sets up what orvenna-sim's options cannot (the transmitter's input), while the scenario files
// that say all themselves run in ScenarioFileTest.

#include "ScenarioHarness.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace apptest {
namespace {

struct VideoCase {
    const char* name;
    std::function<void(sim::BaseStation&)> setUp;
    std::string script;
    QStringList expected;
    std::function<void(sim::BaseStation&)> check;
};

void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << c.name;
}

class VideoScenario : public ::testing::TestWithParam<VideoCase> {};

TEST_P(VideoScenario, Runs) {
    const VideoCase& c = GetParam();
    ScenarioHarness harness;
    harness.UseOwnWorkingFolder();
    sim::BaseStation& base = harness.Sim().AddBase(1);
    if (c.setUp)
        c.setUp(base);
    harness.Sim().Start();
    const QStringList output = harness.Run(c.script);
    ExpectRunPrinted(harness, output, c.expected);
    if (c.check)
        c.check(base);
}

const VideoCase kVideoCases[] = {
    {"LevelInputAndTwoRequestsGiveOneFrequency",
     [](sim::BaseStation& b) { b.SetVideoInput(1); },
     Script("LevelInputAndTwoRequestsGiveOneFrequency"),
     {"SB_Video_Status.picture=LedGreen", "SB_Video_Power.picture=LedBlue", "CBFreqVid.text=1400"},
     [](sim::BaseStation& b) {
         EXPECT_EQ(ScenarioHarness::TimesSent(b, "VL_SET_DELTA_GAIN:012"), 1);
         EXPECT_EQ(ScenarioHarness::TimesSent(b, "VL_SET_VIN:1"), 1);
         // RF On sends the first item; the tick the selected one, once.
         EXPECT_EQ(ScenarioHarness::TimesSent(b, "VL_SET_FREQ:1350000"), 1);
         EXPECT_EQ(ScenarioHarness::TimesSent(b, "VL_SET_FREQ:1400000"), 1);
         EXPECT_EQ(b.VideoAttenuation(), 12);
         EXPECT_EQ(b.VideoFrequencyKhz(), 1400000);
     }},
    {"ThePollCheckingAnotherInputSendsIt",
     [](sim::BaseStation& b) { b.SetVideoInput(1); },
     Script("ThePollCheckingAnotherInputSendsIt"),
     {"RButtonCVBS.checked=true", "RButtonHDMI.checked=false"},
     [](sim::BaseStation& b) { EXPECT_EQ(ScenarioHarness::TimesSent(b, "VL_SET_VIN:1"), 1); }},
};

INSTANTIATE_TEST_SUITE_P(Video, VideoScenario, ::testing::ValuesIn(kVideoCases),
                         [](const auto& row) { return std::string(row.param.name); });

QByteArray ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(VideoEditorScenario, GridCellsAndPopUpItemsReachTheFilesAndTheMainList) {
    ScenarioHarness harness;
    const std::string work = harness.UseOwnWorkingFolder();
    const QStringList output = harness.Run(Script("EditorGridCellsAndPopUpItems"));
    EXPECT_EQ(harness.ExitCode(), 0) << harness.Errors().toStdString();
    const QString mismatch = MatchLines(
        output, {"TForm7.visible=true", "CBFreqVid.count=31", "TForm7.StringGrid2.count=34",
                 "CBFreqVid.count=32", "CBFreqVid.count=28", "CBFreqVid.text=1350",
                 "TForm7.StringGrid1.cells=Fmin, МГц\\tFmax, МГц\\n1400\\t1420\\n\\t",
                 "CBFreqVid.count=0"});
    EXPECT_TRUE(mismatch.isEmpty()) << mismatch.toStdString() << "\n--- output:\n"
                                    << output.join('\n').toStdString();
    EXPECT_EQ(ReadFile(work + "/Data/FreqList.txt"), QByteArray());
    EXPECT_EQ(ReadFile(work + "/Data/FreqTabuList.txt"), QByteArray("1\r\n1400\t1420\t\r\n"));
}

} // namespace
} // namespace apptest
