// Faults and a state word brought in while the simulator runs (--after SECONDS ...).
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <thread>

#include "SimFixture.h"
#include "sim/CommandLine.h"
#include "sim/Timeline.h"

namespace simtest {
namespace {

// A refused command line is a non-fatal failure here: the test goes on with whatever options were
// filled in.
sim::SimOptions Parse(const std::vector<std::string>& args) {
    sim::SimOptions options;
    std::string error;
    EXPECT_TRUE(sim::ParseCommandLine(args, &options, &error)) << error;
    return options;
}

TEST(Timeline, SettingsAfterAnAfterGroupAtTheirTime) {
    // Settings before the first --after belong to the start; later ones join the group opened by
    // the latest --after. So delay=10 stays in options.faults, while silent, the state and the
    // override go to later[0] at 2 s, and half-line goes to later[1] at 1 s. Groups keep the order
    // typed, not that of their times.
    const sim::SimOptions options =
        Parse({"--base", "1", "--fault", "1:delay=10", "--after", "2", "--fault", "1:silent",
               "--state", "MST_ERR_CRC", "--override", "1:GET_POW_MST=X\\r\\n", "--after", "1",
               "--fault", "1:half-line"});
    EXPECT_EQ(options.state, "MST_OFF");
    ASSERT_EQ(options.faults.size(), 1u);
    EXPECT_TRUE(options.overrides.empty());
    ASSERT_EQ(options.later.size(), 2u);
    EXPECT_EQ(options.later[0].afterMs, 2000);
    EXPECT_EQ(options.later[0].state, "MST_ERR_CRC");
    ASSERT_EQ(options.later[0].faults.size(), 1u);
    EXPECT_EQ(options.later[0].faults[0].name, "silent");
    ASSERT_EQ(options.later[0].overrides.size(), 1u);
    EXPECT_EQ(options.later[1].afterMs, 1000);
    // The text lists faults, then overrides, then the state, although --state was typed before
    // --override.
    EXPECT_EQ(sim::Timeline::Describe(options.later[0]),
              "COM1 silent, COM1 answers GET_POW_MST, state MST_ERR_CRC");

    std::string error;
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--after", "x"}, {"--after", "-1"}, {"--after"}}) {
        sim::SimOptions ignored;
        EXPECT_FALSE(sim::ParseCommandLine(bad, &ignored, &error)) << bad.back();
    }
}

// A console that starts slowly meets the faults at the same point of its work: with
// "--after-from first-request" the seconds count from the first request a device receives.
TEST(Timeline, CountsFromTheFirstRequestWhenAsked) {
    const ::test::TempDir folder;
    const std::string& dir = folder.Path();
    const sim::SimOptions options =
        Parse({"--port-dir", dir, "--base", "1", "--after-from", "first-request", "--after", "1",
               "--state", "MST_ERR_CRC"});
    ASSERT_TRUE(options.laterFromFirstRequest);
    sim::Simulator simulator(dir);
    sim::ApplyOptions(options, &simulator);
    simulator.Start();
    sim::Timeline timeline(
        options.later, simulator, [](const std::string&) {},
        [&simulator] { return simulator.AnyRequest(); });
    // Longer than the group's 1 s with no request sent, so a count from the start would already
    // have changed the state.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    PortClient base(dir + "/COM1");
    // This request itself starts the count; the 1300 ms that follow carry it past the 1 s mark.
    EXPECT_EQ(base.Ask("GET_STATE\n"), "MST_OFF\r\n") << "a second after the start counts not";
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    EXPECT_EQ(base.Ask("GET_STATE\n"), "MST_ERR_CRC\r\n");

    sim::SimOptions ignored;
    std::string error;
    EXPECT_FALSE(sim::ParseCommandLine({"--after-from", "later"}, &ignored, &error));
}

TEST(Timeline, ALaterSettingForNoDeviceOrAnUnknownFaultFailsAtTheStart) {
    const ::test::TempDir folder;
    const std::string& dir = folder.Path();
    // Each command line must parse, and the throw must come from ApplyOptions, before any Start:
    // COM4 has no device, sleepy is no known fault, and a subscriber alone leaves no base to take
    // the state.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--base", "1", "--after", "5", "--fault", "4:silent"},
          {"--base", "1", "--after", "5", "--fault", "1:sleepy"},
          {"--subscriber", "2", "--after", "5", "--state", "MST_ERR_CRC"}}) {
        sim::Simulator simulator(dir);
        EXPECT_THROW(sim::ApplyOptions(Parse(args), &simulator), std::invalid_argument)
            << args[3] << " " << args[4];
    }
}

TEST(Timeline, AFaultAndAStateComeWhileTheBaseIsInUseAndAnUnpluggedPortReturns) {
    const ::test::TempDir folder;
    const std::string& dir = folder.Path();
    {
        const sim::SimOptions options =
            Parse({"--port-dir", dir, "--base", "1", "--subscriber", "2", "--fault", "2:unplugged",
                   "--after", "1", "--state", "MST_ERR_CRC", "--fault", "2:plugged", "--after", "2",
                   "--fault", "1:silent"});
        sim::Simulator simulator(dir);
        sim::ApplyOptions(options, &simulator);
        simulator.Start();
        // Declared before the timeline, so both outlive the callback that refers to them. The
        // mutex is needed because reports arrive while the test's own thread sleeps or reads.
        std::mutex mutex;
        std::vector<std::string> reports;
        sim::Timeline timeline(options.later, simulator, [&](const std::string& line) {
            std::lock_guard lock(mutex);
            reports.push_back(line);
        });
        PortClient base(dir + "/COM1");
        EXPECT_EQ(base.Ask("GET_STATE\n"), "MST_OFF\r\n");
        EXPECT_FALSE(std::filesystem::exists(dir + "/COM2"));
        // At about 1.3 s the first group is due and the second is not; the next sleep leads to
        // about 2.3 s, past the second.
        std::this_thread::sleep_for(Ms(1300));
        EXPECT_EQ(base.Ask("GET_STATE\n"), "MST_ERR_CRC\r\n");
        EXPECT_TRUE(std::filesystem::exists(dir + "/COM2"));
        std::this_thread::sleep_for(Ms(1000));
        base.Write("GET_STATE\n");
        // Watches the full 300 ms, so a late answer would be caught too.
        EXPECT_EQ(base.ReadFor(Ms(300)), "");
        // Declared last, the lock is released before the timeline is destroyed, so a callback
        // waiting for the mutex can still finish.
        std::lock_guard lock(mutex);
        EXPECT_EQ(reports, std::vector<std::string>({"after 1 s: COM2 plugged, state MST_ERR_CRC",
                                                     "after 2 s: COM1 silent"}));
    }
}

} // namespace
} // namespace simtest
