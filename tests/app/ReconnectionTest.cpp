// End-to-end: after the console lost a device, it watches for it. Automatically (the settings
// menu's option) it connects the device again once it answers with the serial number that was
// lost, after checking that number and before anything is sent that changes the device;
// otherwise it sends nothing and offers the reconnection in the status bar. A device with
// another serial number is never connected by the watch.

#include "ScenarioHarness.h"

#include "sim/CommandLine.h"
#include "sim/Timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace apptest {
namespace {

// What a device received, in order.
std::vector<std::string> Received(const sim::Device& device) {
    std::vector<std::string> commands;
    for (const sim::Request& request : device.Requests())
        commands.push_back(request.bytes);
    return commands;
}

// What a device received between the poll's last tick before the loss (its request lastOfTick)
// and the second connection's first command; empty when it was not connected twice.
std::vector<std::string> BetweenTheConnections(const sim::Device& device,
                                               const std::string& firstOfConnection,
                                               const std::string& lastOfTick) {
    const std::vector<std::string> all = Received(device);
    std::vector<size_t> starts;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == firstOfConnection)
            starts.push_back(i);
    if (starts.size() < 2)
        return {};
    size_t from = starts[1];
    while (from > starts[0] && all[from - 1] != lastOfTick)
        --from;
    return {all.begin() + static_cast<long>(from), all.begin() + static_cast<long>(starts[1])};
}

std::vector<std::string> BetweenTheConnections(const sim::Device& base) {
    return BetweenTheConnections(base, "OFF_WORK", "GET_TELEMETRY_BASE");
}

int Count(const std::vector<std::string>& commands, const std::string& command) {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

// The device is asked who it is and its serial number, then the connection's own probe
// follows.
const std::vector<std::string> kCheckThenConnect = {"GET_TYPE\n", "GET_SER_NUMB", "GET_TYPE\n"};

// Since the poll's last whole tick the base received only what was left of the poll (the tick
// that found it gone, when it was still there to receive some of it), then the check and the
// connection.
void ExpectOnlyTheCheckSinceTheLoss(const sim::Device& base) {
    static const std::vector<std::string> kPoll = {"GET_TYPE", "GET_STATE", "GET_QVOL_PACK",
                                                   "GET_TELEMETRY_ABN"};
    std::vector<std::string> between = BetweenTheConnections(base);
    while (!between.empty() &&
           std::find(kPoll.begin(), kPoll.end(), between.front()) != kPoll.end())
        between.erase(between.begin());
    EXPECT_EQ(between, kCheckThenConnect);
}

struct ReconnectCase {
    const char* name;
    std::string simulator; // orvenna-sim's options; --after counts from the console's start
    std::string script;    // checks itself with its expect lines
    std::function<void(const sim::Simulator&)> check;
};

void PrintTo(const ReconnectCase& c, std::ostream* os) {
    *os << c.name;
}

class Reconnection : public ::testing::TestWithParam<ReconnectCase> {};

TEST_P(Reconnection, AfterTheLoss) {
    const ReconnectCase& c = GetParam();
    ScenarioHarness harness;
    sim::SimOptions options;
    std::string error;
    ASSERT_TRUE(sim::ParseCommandLine(ShellWords(c.simulator), &options, &error)) << error;
    ASSERT_NO_THROW(sim::ApplyOptions(options, &harness.Sim()));
    harness.Sim().Start();
    const sim::Timeline timeline(options.later, harness.Sim(), [](const std::string&) {});
    ExpectRunPrinted(harness, harness.Run(c.script), {});
    c.check(harness.Sim());
}

const ReconnectCase kCases[] = {
    {"AutomaticallyWhenPluggedInAgain",
     "--base 1 --after 5 --fault 1:unplugged --after 9 --fault 1:plugged",
     R"(click NAutoReconnect
expect NAutoReconnect.checked=true
click SBStatusBase
wait 5500
log
expect log: Пристрій відключено.
expect SBStatusBase.down=false
expect ReconnectOffer.visible=false
wait 9000
expect SBStatusBase.down=true
expect SBStatusBase.picture=LedGreen
expect StatusBar1.0.text=Базова станція підключена
expect StatusBar1.1.text=Серійний номер - 00012345    Версія ПЗ - 004
expect ReconnectOffer.visible=false
log
expect log: Базовая станція підключена.
expect log: COM порт № - 1
)",
     [](const sim::Simulator& s) {
         const sim::Device& base = *s.DeviceAt(1);
         ExpectOnlyTheCheckSinceTheLoss(base);
         // The poll goes on after the second connection.
         const std::vector<std::string> all = Received(base);
         const auto second =
             std::find(std::find(all.begin(), all.end(), "OFF_WORK") + 1, all.end(), "OFF_WORK");
         EXPECT_GE(std::count(second, all.end(), "GET_STATE"), 2);
     }},
    {"AutomaticallyWhenTheStationStayedPluggedInAndAnswersAgain",
     "--base 1 --after 5 --fault 1:silent --after 8 --fault 1:clear",
     R"(click NAutoReconnect
click SBStatusBase
wait 5500
log
expect log: Пристрій відключено.
expect SBStatusBase.down=false
wait 10000
expect SBStatusBase.down=true
expect StatusBar1.0.text=Базова станція підключена
)",
     [](const sim::Simulator& s) {
         const std::vector<std::string> between = BetweenTheConnections(*s.DeviceAt(1));
         ASSERT_GE(between.size(), kCheckThenConnect.size());
         // Before: the keep-alive that went unanswered, and the watch's earlier attempts.
         EXPECT_TRUE(std::equal(kCheckThenConnect.begin(), kCheckThenConnect.end(),
                                between.end() - static_cast<long>(kCheckThenConnect.size())));
         EXPECT_EQ(Count(between, "OFF_WORK"), 0);
     }},
    {"NeverAStationWithAnotherSerialNumber",
     "--base 1 --after 5 --fault 1:unplugged --after 9 --fault 1:plugged --override "
     "'1:GET_SER_NUMB=NUM:99999999\\r\\n'",
     R"(click NAutoReconnect
click SBStatusBase
wait 5500
expect SBStatusBase.down=false
wait 12000
expect SBStatusBase.down=false
expect StatusBar1.0.text=Базова станція не підключена
expect ReconnectOffer.visible=false
log
expect log: На COM1 відповідає базова станція з іншим серійним номером (99999999 замість 00012345). Автоматично не підключено.
)",
     [](const sim::Simulator& s) {
         const std::vector<std::string> all = Received(*s.DeviceAt(1));
         EXPECT_EQ(Count(all, "OFF_WORK"), 1) << "connected once only, by the operator";
         // Asked once after it came back, not again every few seconds.
         EXPECT_EQ(Count(all, "GET_SER_NUMB"), 2);
     }},
    {"OfferedWithoutTheOptionAndNothingSentUntilTheClick",
     "--base 1 --subscriber 2 --fault 2:unplugged --after 5 --fault 1:unplugged --after 9 "
     "--fault 1:plugged --fault 2:plugged",
     R"(expect NAutoReconnect.checked=false
click SBStatusBase
wait 5500
log
expect log: Пристрій відключено.
expect ReconnectOffer.visible=false
wait 9000
expect SBStatusBase.down=false
expect ReconnectOffer.visible=true
expect ReconnectOffer.text=Перепідключити базу на COM1
click ReconnectOffer
expect SBStatusBase.down=true
expect ReconnectOffer.visible=false
wait 2500
expect SBStatusBase.picture=LedGreen
expect StatusBar1.2.text=Vmst - 12 V;   Vslv - N/A
)",
     [](const sim::Simulator& s) {
         ExpectOnlyTheCheckSinceTheLoss(*s.DeviceAt(1));
         EXPECT_TRUE(Received(*s.DeviceAt(2)).empty()) << "the port that appeared was not asked";
     }},
    {"OfferedOnlyWhenTheLostSerialNumberIsUnknown",
     "--base 1 --override '1:GET_SER_NUMB=ERR\\r\\n' --after 5 --fault 1:unplugged --after 9 "
     "--fault 1:plugged",
     R"(click NAutoReconnect
click SBStatusBase
wait 5500
expect SBStatusBase.down=false
wait 9000
expect SBStatusBase.down=false
expect ReconnectOffer.visible=true
click ReconnectOffer
expect SBStatusBase.down=true
)",
     [](const sim::Simulator& s) { ExpectOnlyTheCheckSinceTheLoss(*s.DeviceAt(1)); }},
    {"NotAfterTheOperatorsDisconnect",
     "--base 1 --after 5 --fault 1:unplugged --after 8 --fault 1:plugged",
     R"(click NAutoReconnect
click SBStatusBase
wait 1500
click SBStatusBase
expect SBStatusBase.down=false
wait 12000
expect SBStatusBase.down=false
expect ReconnectOffer.visible=false
)",
     [](const sim::Simulator& s) {
         EXPECT_EQ(Count(Received(*s.DeviceAt(1)), "GET_SER_NUMB"), 1) << "never asked again";
     }},
};

INSTANTIATE_TEST_SUITE_P(BaseStation, Reconnection, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The extended window's direct devices: the subscriber, lost by the poll and found again by
// its serial number, and the demodulator, lost when it stops answering an operation and, having
// no serial number, only ever offered.

// The base is connected, the extended window opened and the direct device found by its
// button; --after counts from the base's first request.
std::string WithTheWindowOpen(const char* button, const std::string& rest) {
    return std::string("click SBStatusBase\nanswer yes\nanswer yes\nclick N7\nclick TForm5.") +
           button + "\nexpect TForm5." + button + ".down=true\n" + rest;
}

// Since the poll's last keep-alive before the loss the subscriber was asked for its identity and
// serial number, then connected again: its settings read anew.
void ExpectTheSubscriberCheckedThenConnected(const sim::Simulator& s) {
    EXPECT_EQ(BetweenTheConnections(*s.DeviceAt(2), "GET_US:", "GET_TYPE"), kCheckThenConnect);
}

const std::string kUnpluggedAndBack = "--base 1 --subscriber 2 --demodulator 3 --after-from "
                                      "first-request --after 6 --fault 2:unplugged --after 14 "
                                      "--fault 2:plugged";

const ReconnectCase kDirectCases[] = {
    {"SubscriberAutomaticallyWhenPluggedInAgain", kUnpluggedAndBack,
     "click NAutoReconnect\n" +
         WithTheWindowOpen("SBStatusSlave", R"(expect TForm5.Label8.text=Абонент №0004321
wait 7000
expect TForm5.SBStatusSlave.down=false
expect SubscriberReconnectOffer.visible=false
wait 10000
expect TForm5.SBStatusSlave.down=true
expect TForm5.Label8.text=Абонент №0004321
expect SubscriberReconnectOffer.visible=false
)"),
     ExpectTheSubscriberCheckedThenConnected},
    {"SubscriberOfferedWithoutTheOption", kUnpluggedAndBack,
     WithTheWindowOpen("SBStatusSlave", R"(wait 7000
expect TForm5.SBStatusSlave.down=false
expect SubscriberReconnectOffer.visible=false
wait 10000
expect TForm5.SBStatusSlave.down=false
expect SubscriberReconnectOffer.visible=true
expect SubscriberReconnectOffer.text=Підключити абонента COM2
expect ReconnectOffer.visible=false
click SubscriberReconnectOffer
wait 3000
expect TForm5.SBStatusSlave.down=true
expect SubscriberReconnectOffer.visible=false
)"),
     ExpectTheSubscriberCheckedThenConnected},
    {"NeverASubscriberWithAnotherSerialNumber",
     kUnpluggedAndBack + " --override '2:GET_SER_NUMB=NUM:7654321\\r\\n'",
     "click NAutoReconnect\n" + WithTheWindowOpen("SBStatusSlave", R"(wait 16000
expect TForm5.SBStatusSlave.down=false
expect SubscriberReconnectOffer.visible=false
log
expect log: На COM2 відповідає абонент з іншим серійним номером (7654321 замість 0004321). Автоматично не підключено.
)"),
     [](const sim::Simulator& s) {
         EXPECT_EQ(Count(Received(*s.DeviceAt(2)), "GET_US:"), 1) << "connected once only";
     }},
    {"NoWatchOnceTheWindowClosed", kUnpluggedAndBack,
     "click NAutoReconnect\n" + WithTheWindowOpen("SBStatusSlave", R"(wait 7000
expect TForm5.SBStatusSlave.down=false
close TForm5
wait 10000
expect SubscriberReconnectOffer.visible=false
)"),
     [](const sim::Simulator& s) {
         EXPECT_EQ(Count(Received(*s.DeviceAt(2)), "GET_SER_NUMB"), 1) << "never asked again";
     }},
    // The demodulator's loss shows when an operation finds it silent; with no serial number to
    // compare, even the automatic mode only offers it, and nothing is sent until the click.
    {"DemodulatorOfferedAfterAnOperationFoundItGone",
     "--base 1 --subscriber 2 --demodulator 3 --after-from first-request --after 6 --fault "
     "3:unplugged --after 14 --fault 3:plugged",
     "click NAutoReconnect\n" +
         WithTheWindowOpen("SBStatusUnit3", R"(expect TForm5.Edit1.text=192.168.1.10
wait 7000
click TForm5.SpeedButton3
expect TForm5.SBStatusUnit3.down=true
expect DemodulatorReconnectOffer.visible=false
wait 10000
expect DemodulatorReconnectOffer.visible=true
expect DemodulatorReconnectOffer.text=Підключити COFDM COM3
click DemodulatorReconnectOffer
wait 3000
expect TForm5.SBStatusUnit3.down=true
expect TForm5.SBStatusUnit3.picture=LedGreen
expect DemodulatorReconnectOffer.visible=false
)"),
     [](const sim::Simulator& s) {
         const std::vector<std::string> connection = {"ATDR_", "ATGR_", "ATGIP_"};
         std::vector<std::string> expected = connection;
         // The click's check, then the connection on that port alone.
         expected.push_back("ATDR_");
         expected.insert(expected.end(), connection.begin(), connection.end());
         EXPECT_EQ(Received(*s.DeviceAt(3)), expected);
     }},
};

INSTANTIATE_TEST_SUITE_P(DirectDevices, Reconnection, ::testing::ValuesIn(kDirectCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The option is off until the operator checks it, and stays as the operator left it.
TEST(AutomaticReconnection, IsKeptAcrossRuns) {
    ScenarioHarness harness;
    ExpectRunPrinted(harness, harness.Run("show NAutoReconnect checked\nclick NAutoReconnect\n"),
                     {"NAutoReconnect.checked=false"});
    ExpectRunPrinted(harness, harness.Run("show NAutoReconnect checked\nclick NAutoReconnect\n"),
                     {"NAutoReconnect.checked=true"});
    ExpectRunPrinted(harness, harness.Run("show NAutoReconnect checked\n"),
                     {"NAutoReconnect.checked=false"});
}

} // namespace
} // namespace apptest
