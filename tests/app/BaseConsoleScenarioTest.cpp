// End-to-end: the console binary runs scenarios against the simulated base station. Each row
// sets the devices up, runs its script (tests/scenarios/NAME.scenario) and checks the printed
// lines and what the devices got.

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

// The state line and telemetry while the link is on, from fixed replies.
std::function<void(sim::Simulator&)> LinkOn(const std::string& rate, const std::string& quality,
                                            const std::string& subscriberTelemetry = {}) {
    return Base([=](sim::BaseStation& b) {
        b.SetReplyOverride("GET_STATE", "MST_ON\r\n");
        b.SetReplyOverride("GET_RATE", rate + "\r\n");
        b.SetReplyOverride("GET_QVOL_PACK", quality + "\r\n");
        if (!subscriberTelemetry.empty())
            b.SetReplyOverride("GET_TELEMETRY_ABN", subscriberTelemetry + "\r\n");
    });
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
    {"NoPortsAtAll",
     {},
     Script("NoPortsAtAll"),
     {"log: Визначаємо перелік вільних COM-портів", "log: Підключення базової станції ...",
      "log: Базова станція не підключена.", "SBStatusBase.down=false",
      "StatusBar1.0.text=Базова станція не підключена"}},
    {"SubscriberAnswersFirstThenTheBase",
     [](sim::Simulator& s) {
         s.AddSubscriber(1);
         s.AddBase(2);
     },
     Script("SubscriberAnswersFirstThenTheBase"),
     {"log: Підключаємося до порту № - 1", "log: Тип пристрою не відповідає.",
      "log: Помилка данных. Переходимо до наступного пристрою.",
      "log: Підключаємося до порту № - 2", "log: Базовая станція підключена.",
      "log: COM порт № - 2", "StatusBar1.0.text=Базова станція підключена"}},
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
    {"FirmwareThreeDisablesTheVideoControls",
     Base([](sim::BaseStation& b) { b.SetFirmware(3); }),
     Script("FirmwareThreeDisablesTheVideoControls"),
     {"CBoxLevelVideo.enabled=false", "RadioButton1.enabled=false",
      "SButtonSettVideo.enabled=false"},
     [](sim::Simulator&, sim::BaseStation* b) {
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "VL_SET_DELTA_GAIN:000"), 0);
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "VL_SET_FREQ:1350000"), 1);
     }},
    {"FirmwareFourEnablesThem",
     Base(),
     Script("FirmwareFourEnablesThem"),
     {"CBoxLevelVideo.enabled=true", "CBoxLevelVideo.index=0", "RButtonAuto.enabled=true"},
     [](sim::Simulator&, sim::BaseStation* b) {
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "VL_SET_DELTA_GAIN:012"), 1);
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
    {"TemperatureThresholdStartingWithZeroIsReplaced",
     Base([](sim::BaseStation& b) { b.SetTemperatureThreshold("05"); }),
     Script("TemperatureThresholdStartingWithZeroIsReplaced"),
     {},
     [](sim::Simulator&, sim::BaseStation* b) {
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "SET_TEMPER_THRESHOLD:70"), 1);
     }},
    {"BandInKilohertzWithDecimals",
     Base([](sim::BaseStation& b) { b.SetBand("470000,5", "700000.25"); }),
     Script("BandInKilohertzWithDecimals"),
     {"LabEdFreqMinServ.text=470.0005", "LabEdFreqMaxServ.text=700.00025",
      "LabEdFreqMinWork.text=470.0005", "LabEdFreqMaxWork.text=700.00025"}},
    {"ReplyThatIsNotANumberStopsTheConnectionNotConnected",
     Base([](sim::BaseStation& b) { b.SetReplyOverride("GET_POW_MST", "XX\r\n"); }),
     Script("ReplyThatIsNotANumberStopsTheConnectionNotConnected"),
     {"error: '' is not a valid integer value", "SBStatusBase.down=false",
      "SBStatusBase.picture=LedRed", "StatusBar1.0.text=Базова станція не підключена"},
     [](sim::Simulator&, sim::BaseStation* b) {
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "GET_POW_ABN"), 0) << "the handler stops there";
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "GET_STATE"), 0) << "the poll was not started";
     }},
};

const ScenarioCase kConnectionFailureCases[] = {
    {"ControlBytesOfAReplyAreShownEscaped",
     Base([](sim::BaseStation& b) {
         b.SetReplyOverride("GET_POW_MST", std::string("MST POW:\0\x01\r\n", 12));
     }),
     Script("ControlBytesOfAReplyAreShownEscaped"),
     {"error: '\\x00' is not a valid integer value", "log: MST POW:\\x00\\x01\\r\\n"}},
};

INSTANTIATE_TEST_SUITE_P(ConnectionFailure, BaseConsoleScenario,
                         ::testing::ValuesIn(kConnectionFailureCases), CaseName);

INSTANTIATE_TEST_SUITE_P(Connection, BaseConsoleScenario, ::testing::ValuesIn(kConnectionCases),
                         CaseName);

const ScenarioCase kPollCases[] = {
    {"ControlBytesOfTheStateAreShownEscaped",
     Base([](sim::BaseStation& b) {
         b.SetReplyOverride("GET_STATE", std::string("MST_OFF\x1b[31m\x07\0tail\r\n", 20));
     }),
     Script("ControlBytesOfTheStateAreShownEscaped"),
     {"EditSTATE2.text=MST_OFF\\x1b[31m\\x07\\x00tail\\r\\n"}},
    {"LinkOffResetsTheTelemetry",
     Base(),
     Script("LinkOffResetsTheTelemetry"),
     {"Edit4.text=100 %", "Edit9.text=25", "EditSTATE.text=Зв'язок вимкнено",
      "EditSTATE2.text=MST_OFF\\r\\n", "Edit4.text=0 %", "Edit6.text=0 %", "Edit5.text=-125 dBm",
      "Edit7.text=-125 dBm", "Edit9.text=N/A"},
     [](sim::Simulator&, sim::BaseStation* b) {
         // In "MST_OFF" the quality and subscriber telemetry are not asked for.
         const auto requests = b->Requests();
         size_t lastOff = 0;
         for (size_t i = 0; i < requests.size(); ++i)
             if (requests[i].bytes == "OFF_WORK")
                 lastOff = i;
         for (size_t i = lastOff; i < requests.size(); ++i)
             EXPECT_NE(requests[i].bytes, "GET_QVOL_PACK");
     }},
    {"CallingTheSubscriberAlsoResets",
     Base([](sim::BaseStation& b) { b.SetReplyOverride("GET_STATE", "MST_CALL_AB\r\n"); }),
     Script("CallingTheSubscriberAlsoResets"),
     {"EditSTATE.text=Виклик абонента", "Edit5.text=-125 dBm", "Edit9.text=N/A"}},
    {"HighVoltageState",
     Base([](sim::BaseStation& b) { b.SetReplyOverride("GET_STATE", "MST_HIGH_VOLT\r\n"); }),
     Script("HighVoltageState"),
     {"EditSTATE.text=Перевищена напруга живлення вихідного каскаду"}},
    {"QualityAtTheLowestRate",
     LinkOn("RATE:56", "TRx:205 Rx:251 MRSSI=090 ARSSI=000 MUS 1 AUS 0",
            "ABN Vpow:500; Temper:030 S:V L:0 VLINP:2"),
     Script("QualityAtTheLowestRate"),
     {"RB_Rate3.checked=true", "Edit4.text=499 %", "Edit6.text=0 %", "Edit5.text=-80 dBm",
      "Edit7.text=-125 dBm", "CheckBoxMUS.checked=true", "CheckBoxAUS.checked=false",
      "SB_Video_Status.picture=LedRed", "StatusBar1.2.text=Vmst - 12 V;   Vslv - N/A",
      "Edit9.text=30"}},
    {"QualityAtTheHighestRate",
     LinkOn("RATE:142", "TRx:91 Rx:45 MRSSI=100 ARSSI=101 MUS 0 AUS 1"),
     Script("QualityAtTheHighestRate"),
     {"Edit4.text=100 %", "Edit6.text=49 %", "Edit7.text=-75 dBm",
      "StatusBar1.2.text=Vmst - 12 V;   Vslv - 12.4 V"}},
    {"QualityReplyWithoutAMarker",
     LinkOn("RATE:142", "TRx:91 Rx:45 MRSSI=100 MUS 0 AUS 1"),
     Script("QualityReplyWithoutAMarker"),
     {"EditSTATE.text=!!!"}},
    {"TelemetryThatIsNotANumberIsReportedEveryTick",
     Base([](sim::BaseStation& b) {
         b.SetReplyOverride("GET_TELEMETRY_BASE", "MST Vpow:1x0; Temper:031\r\n");
     }),
     Script("TelemetryThatIsNotANumberIsReportedEveryTick"),
     {"error: '1x0' is not a valid integer value", "error: '1x0' is not a valid integer value",
      "SBStatusBase.down=true"}},
    {"BaseUnpluggedWhilePolling",
     Base(),
     Script("BaseUnpluggedWhilePolling"),
     {"log: Пристрій відключено.", "SBStatusBase.picture=LedRed", "SBStatusBase.down=false",
      "StatusBar1.0.text=Базова станція не підключена", "SB_Video_Status.picture=LedRed",
      "SBStatusPower.picture=LedGray", "message: Устройство не подключено", "Edit1.text=4"},
     {},
     3000,
     [](sim::BaseStation& b) { b.Unplug(); }},
    {"KeepAliveAnsweredOnlyAfterTheRepeat",
     Base(),
     Script("KeepAliveAnsweredOnlyAfterTheRepeat"),
     {"log: Пристрій відключено.", "SBStatusBase.picture=LedRed"},
     {},
     2600,
     [](sim::BaseStation& b) { b.SetReplyDelay(1200ms); }},
};

INSTANTIATE_TEST_SUITE_P(Poll, BaseConsoleScenario, ::testing::ValuesIn(kPollCases), CaseName);

const ScenarioCase kControlCases[] = {
    {"PowerTrackBarEnds",
     Base(),
     Script("PowerTrackBarEnds"),
     {"Edit1.text=7", "log: Запит:", "log: SET_POW_MST:7", "log: Відповідь:", "Edit2.text=0"},
     [](sim::Simulator&, sim::BaseStation* b) {
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "SET_POW_MST:7"), 1);
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "SET_POW_ABN:0"), 1);
         EXPECT_EQ(b->BasePower(), 7);
     }},
    {"RfOnRetriesTheFrequencyOnceRefused",
     Base([](sim::BaseStation& b) {
         b.SetFirmware(3);
         b.FailVideoCommands(1);
     }),
     Script("RfOnRetriesTheFrequencyOnceRefused"),
     {"SB_Video_Status.picture=LedGreen"},
     [](sim::Simulator&, sim::BaseStation* b) {
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "VL_SET_FREQ:1350000"), 2);
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "ON_WORK"), 1) << "a second RF On sends nothing";
     }},
    {"RfOnGivesUpAfterThreeRefusals",
     Base([](sim::BaseStation& b) {
         b.SetFirmware(3);
         b.FailVideoCommands(3);
     }),
     Script("RfOnGivesUpAfterThreeRefusals"),
     {"SB_Video_Status.picture=LedRed"},
     [](sim::Simulator&, sim::BaseStation* b) {
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "VL_SET_FREQ:1350000"), 3);
     }},
    {"RfOnWithoutFrequencyReply",
     Base([](sim::BaseStation& b) {
         b.SetFirmware(3);
         b.SetReplyOverride("VL_SET_FREQ:1350000", "");
     }),
     Script("RfOnWithoutFrequencyReply"),
     {"SB_Video_Status.picture=LedRed", "log: Немає відповіді"},
     [](sim::Simulator&, sim::BaseStation* b) {
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "VL_SET_FREQ:1350000"), 1);
     }},
    {"NothingConnected",
     {},
     Script("NothingConnected"),
     {"message: Пристрій не підключено", "message: Пристрій не підключено"}},
    {"MultiSubscriberClearing",
     Base(),
     Script("MultiSubscriberClearing"),
     {"RB_ABN_1.checked=true", "RB_ABN_1.enabled=false", "RB_ABN_5.enabled=false"},
     [](sim::Simulator&, sim::BaseStation* b) {
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "SET_NUM_ABN:05"), 1);
         // Once at connection, once when clearing with subscriber 5; not when 1 is selected.
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "SET_NUM_ABN:01"), 2);
         EXPECT_EQ(b->ActiveSubscriber(), 1);
     }},
    {"LedsNeedTheLinkOn",
     Base(),
     Script("LedsNeedTheLinkOn"),
     {"message: Радіолінія вимкнена. Керування світлодіодами неможливе."},
     [](sim::Simulator&, sim::BaseStation* b) {
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "STATE_LED:1"), 0);
         EXPECT_EQ(ScenarioHarness::TimesSent(*b, "STATE_LED:0"), 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Controls, BaseConsoleScenario, ::testing::ValuesIn(kControlCases),
                         CaseName);

} // namespace
} // namespace apptest
