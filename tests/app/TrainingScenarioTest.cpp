// The README's training scenes: each row is a simulator command line exactly as the README
// gives it, and a scenario of what the operator does and sees. The simulator runs in-process
// with those options; times after "--after" are shortened to a fifth of the README's (an
// operator needs the time to connect, a test does not), everything else is as written.

#include "ScenarioHarness.h"

#include "sim/CommandLine.h"
#include "sim/Timeline.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace apptest {
namespace {

// One training scene as it passes through the test: arguments is first looked up word for word in
// the README and then parsed into simulator options, script is what the console runs against that
// simulator, and expected is handed to ExpectRunPrinted with the output.
struct TrainingCase {
    const char* name;
    // Backslashes are doubled for C++ only: \\r\\n here is the four characters \r\n in the README
    // and on the command line.
    const char* arguments; // as in the README, shell quoting included
    std::string script;
    QStringList expected;
};

// GoogleTest picks this up by its name and signature, so a failing row is reported by its name
// instead of a dump of the struct.
void PrintTo(const TrainingCase& c, std::ostream* os) {
    *os << c.name;
}

// EXPECT is used because ASSERT cannot return from a function with a result. If the file does not
// open, the text is empty and the lookup in the test fails as well.
QString Readme() {
    QFile file(QStringLiteral(ORVENNA_SOURCE_DIR "/README.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

class TrainingScene : public ::testing::TestWithParam<TrainingCase> {};

TEST_P(TrainingScene, ShowsWhatTheReadmeSays) {
    const TrainingCase& c = GetParam();
    // The backticks at both ends are part of the match, so an option added or dropped at the end
    // of the README's command fails the row too.
    EXPECT_TRUE(Readme().contains(QStringLiteral("`build/orvenna-sim --port-dir /tmp/ports ") +
                                  QString::fromUtf8(c.arguments) + QStringLiteral("`")))
        << "the README no longer gives: " << c.arguments;

    ScenarioHarness harness;
    sim::SimOptions options;
    std::string error;
    ASSERT_TRUE(sim::ParseCommandLine(ShellWords(c.arguments), &options, &error)) << error;
    // Dividing every time by the same number keeps the steps in order: 30 and 80 in
    // BaseUnpluggedAndBack become 6 and 16.
    for (sim::LaterSettings& later : options.later)
        later.afterMs /= 5;
    sim::ApplyOptions(options, &harness.Sim());
    harness.Sim().Start();
    // Kept in a named variable so that it lives until the run is over; declared after harness, it
    // is destroyed before the simulator it refers to. The empty callback drops the messages it is
    // given.
    const sim::Timeline timeline(options.later, harness.Sim(), [](const std::string&) {});
    const QStringList output = harness.Run(c.script);
    ExpectRunPrinted(harness, output, c.expected);
}

// In VideoFrequencyRefused the four ERR replies match video-err=4: one for the gain and three for
// the same frequency.
const TrainingCase kScenes[] = {
    {"BaseFallsSilent",
     "--after 30 --fault 1:silent",
     Script("TrainingBaseFallsSilent"),
     {"SBStatusBase.picture=LedGreen", "log: Пристрій відключено.", "SBStatusBase.picture=LedRed",
      "SBStatusBase.down=false", "StatusBar1.0.text=Базова станція не підключена"}},
    {"LateReplies",
     "--after 30 --fault 1:delay=1200",
     Script("TrainingLateReplies"),
     {"SBStatusBase.picture=LedGreen", "log: Пристрій відключено.", "SBStatusBase.picture=LedRed",
      "SBStatusBase.down=false"}},
    {"BaseUnpluggedAndBack",
     "--after 30 --fault 1:unplugged --after 80 --fault 1:plugged",
     Script("TrainingBaseUnpluggedAndBack"),
     {"SBStatusBase.picture=LedGreen", "log: Пристрій відключено.", "SBStatusBase.picture=LedRed",
      "SBStatusBase.down=false", "SBStatusBase.picture=LedGreen", "SBStatusBase.down=true"}},
    {"MemoryFault",
     "--after 30 --state MST_ERR_CRC",
     Script("TrainingMemoryFault"),
     {"EditSTATE.text=Зв'язок вимкнено", "EditSTATE.text=Помилка FRAM", "EditSTATE.colour=red"}},
    {"UnreadableTelemetry",
     "--override '1:GET_TELEMETRY_BASE=MST Vpow:1x0; Temper:030\\r\\n'",
     Script("TrainingUnreadableTelemetry"),
     {"error: '1x0' is not a valid integer value", "SBStatusBase.down=true"}},
    {"VideoFrequencyRefused",
     "--after 30 --fault 1:video-err=4",
     Script("TrainingVideoFrequencyRefused"),
     {"SB_Video_Status.picture=LedRed", "log: VL_SET_DELTA_GAIN:000\\n", "log: ERR\\r\\n",
      "log: VL_SET_FREQ:1350000\\n", "log: ERR\\r\\n", "log: VL_SET_FREQ:1350000\\n",
      "log: ERR\\r\\n", "log: VL_SET_FREQ:1350000\\n", "log: ERR\\r\\n"}},
    {"ChannelTableDoesNotVerify",
     "--fault 1:corrupt=0,5",
     Script("ProgrammingWithOneCorruptedChannelFails"),
     {"message: Канали запрограмовано невірно. Повторіть програмування.",
      "!log: Канали записано вірно."}},
    {"SecondBaseStation",
     "--fault 2:identity=FR_HOPP_MASTER",
     Script("TwoBaseStationsTheLowestPortWins"),
     {"log: COM порт № - 1", "!log: Підключаємося до порту № - 2"}},
};

// The name becomes the last part of the test's name, as in
// Readme/TrainingScene.ShowsWhatTheReadmeSays/LateReplies, so it must be unique and hold only
// letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<TrainingCase>& row) {
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(Readme, TrainingScene, ::testing::ValuesIn(kScenes), CaseName);

} // namespace
} // namespace apptest
