// End-to-end: the console tries the port where it found the base station last time first,
// also after it was closed; a remembered port that now holds another device is refused and the
// usual scan goes on.

#include "ScenarioHarness.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace apptest {
namespace {

// The console's settings in the harness's folder (XDG_CONFIG_HOME).
QString SettingsFile(const ScenarioHarness& harness) {
    return QString::fromStdString(harness.PortDir() + "/config/orvenna-desk/orvenna-desk.conf");
}

// Remembering is the operator's choice, off until switched on.
void SwitchOn(const ScenarioHarness& harness) {
    QSettings(SettingsFile(harness), QSettings::IniFormat).setValue("ports/remember", true);
}

struct RememberedCase {
    const char* name;
    int remembered; // 0: nothing remembered
    QStringList expected;
    int found;
};

class RememberedBasePort : public ::testing::TestWithParam<RememberedCase> {};

TEST_P(RememberedBasePort, IsTriedFirst) {
    const RememberedCase& c = GetParam();
    ScenarioHarness harness;
    harness.Sim().AddSubscriber(1);
    harness.Sim().AddBase(2);
    harness.Sim().AddBase(3);
    SwitchOn(harness);
    if (c.remembered > 0)
        QSettings(SettingsFile(harness), QSettings::IniFormat).setValue("ports/base", c.remembered);

    const QStringList output = harness.Run("click SBStatusBase\nlog\n");
    ExpectRunPrinted(harness, output, c.expected);
    EXPECT_EQ(QSettings(SettingsFile(harness), QSettings::IniFormat).value("ports/base").toInt(),
              c.found);
    EXPECT_EQ(ScenarioHarness::TimesSent(*harness.Sim().DeviceAt(1), "GET_TYPE\n"),
              c.expected.contains("log: Підключаємося до порту № - 1") ? 1 : 0);
}

const RememberedCase kCases[] = {
    {"WhereItWasLastFound",
     3,
     {"log: Підключаємося до порту № - 3", "log: COM порт № - 3",
      "!log: Підключаємося до порту № - 1", "!log: Підключаємося до порту № - 2"},
     3},
    {"ASubscriberNowWhereItWas",
     1,
     {"log: Підключаємося до порту № - 1", "log: Тип пристрою не відповідає.",
      "log: Підключаємося до порту № - 2", "log: COM порт № - 2",
      "!log: Підключаємося до порту № - 3"},
     2},
    {"NothingRememberedTheLowestPortWins",
     0,
     {"log: Підключаємося до порту № - 1", "log: Підключаємося до порту № - 2",
      "log: COM порт № - 2"},
     2},
};

INSTANTIATE_TEST_SUITE_P(Cases, RememberedBasePort, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RememberedBasePort, IsKeptAcrossRuns) {
    ScenarioHarness harness;
    harness.Sim().AddSubscriber(1);
    sim::Device& busy = *&harness.Sim().AddBase(2);
    harness.Sim().AddBase(3);
    busy.SetSilent(true);
    SwitchOn(harness);
    ExpectRunPrinted(
        harness, harness.Run("click SBStatusBase\nlog\n"),
        {"log: Нема відповіді. Переходимо до наступного пристрою.", "log: COM порт № - 3"});

    // The base on COM2 answers again, but the one found last time is asked first.
    busy.SetSilent(false);
    ExpectRunPrinted(harness, harness.Run("click SBStatusBase\nlog\n"),
                     {"log: Підключаємося до порту № - 3", "log: COM порт № - 3",
                      "!log: Підключаємося до порту № - 1"});
}

// Off by default: a port written down is not asked first and a port found is not written
// down; the settings menu's item switches it on, and it stays on in the next runs.
TEST(RememberedBasePort, OnlyOnceTheOperatorSwitchesItOn) {
    ScenarioHarness harness;
    harness.Sim().AddSubscriber(1);
    harness.Sim().AddBase(3);
    const auto stored = [&harness] {
        return QSettings(SettingsFile(harness), QSettings::IniFormat).value("ports/base").toInt();
    };
    QSettings(SettingsFile(harness), QSettings::IniFormat).setValue("ports/base", 3);
    ExpectRunPrinted(harness, harness.Run("show NRememberPorts checked\nclick SBStatusBase\nlog\n"),
                     {"NRememberPorts.checked=false", "log: Підключаємося до порту № - 1",
                      "log: Тип пристрою не відповідає.", "log: COM порт № - 3"});
    QSettings(SettingsFile(harness), QSettings::IniFormat).setValue("ports/base", 2);
    harness.Run("click SBStatusBase\n");
    EXPECT_EQ(stored(), 2) << "nothing is written down while not remembering";

    ExpectRunPrinted(harness, harness.Run("click NRememberPorts\nshow NRememberPorts checked\n"),
                     {"NRememberPorts.checked=true"});
    harness.Run("click SBStatusBase\n");
    EXPECT_EQ(stored(), 3);
    ExpectRunPrinted(harness, harness.Run("click SBStatusBase\nlog\n"),
                     {"log: Підключаємося до порту № - 3", "log: COM порт № - 3",
                      "!log: Підключаємося до порту № - 1"});
}

} // namespace
} // namespace apptest
