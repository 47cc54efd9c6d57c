// One late reply, swept in 1 ms steps across each exchange's time limit on a device that answers
// in the order it is asked: the exchange after it takes its own reply or fails, never the late
// one, and the line is in step again for the one after that. Runs in virtual time.

#include "MemoryLine.h"

#include "link/Exchanges.h"
#include "protocol/Commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using ::test::MemoryDevice;
using ::test::VirtualClock;

enum class Kind { Line, Probe, Block };

const char* Name(Kind kind) {
    switch (kind) {
    case Kind::Line:
        return "Line";
    case Kind::Probe:
        return "Probe";
    default:
        return "Block";
    }
}

// When each kind of exchange gives up on a reply that has not come.
int GiveUpMs(Kind kind) {
    switch (kind) {
    case Kind::Line:
        return 1000;
    case Kind::Probe:
        return 1280; // the repeat gets one read
    default:
        return 276;
    }
}

// Every command has a reply of its own; the identification is what brings the line in step.
std::string Respond(const std::string& command) {
    if (command == orv::kGetTypeProbe)
        return "FR_HOPP_MASTER\r\n";
    return "R:" + command.substr(0, 4) + "\r\n";
}

orv::Reply Exchange(Kind kind, orv::PortHandle& port, const std::string& name) {
    switch (kind) {
    case Kind::Line:
        return orv::LineExchange(port, name, orv::kDefaultReply);
    case Kind::Probe:
        return orv::ProbeExchange(port, name, orv::kDefaultReply);
    default: {
        std::vector<std::uint8_t> block(100, 0x5A); // two chunks, as a table packet goes out
        std::copy(name.begin(), name.end(), block.begin());
        return orv::BlockExchange(port, block.data(), static_cast<int>(block.size()),
                                  orv::kDefaultReply);
    }
    }
}

struct Pair {
    Kind late; // the exchange whose reply comes late
    Kind next; // the exchange after it
};

class OneLateReply : public ::testing::TestWithParam<Pair> {};

TEST_P(OneLateReply, NeverAnswersAnotherCommand) {
    const Pair pair = GetParam();
    const int from = GiveUpMs(pair.late) - 100;
    const int to = std::max(2000, GiveUpMs(pair.late) + 1000);
    int ownReplies = 0;
    for (int delay = from; delay <= to; ++delay) {
        VirtualClock clock;
        MemoryDevice device(clock);
        device.respond = Respond;
        orv::PortHandle port = device.Handle();
        port.resync = &orv::kModemResync;
        device.DelayNext("CMDA", delay);

        Exchange(pair.late, port, "CMDA");
        const orv::Reply next = Exchange(pair.next, port, "CMDB");
        const orv::Reply after = Exchange(Kind::Line, port, "CMDC");

        ASSERT_EQ(next.text.find("CMDA"), std::string::npos) << "late by " << delay << " ms";
        if (next.Ok()) {
            ASSERT_EQ(next.text.find("FR_HOPP"), std::string::npos) << "late by " << delay;
            ASSERT_NE(next.text.find("R:CMDB"), std::string::npos) << "late by " << delay;
            ++ownReplies;
        }
        ASSERT_TRUE(after.Ok()) << "late by " << delay << " ms";
        ASSERT_EQ(after.text, "R:CMDC\r\n") << "late by " << delay << " ms";
    }
    // Most of the sweep gets through: the mend is a resynchronisation, not a refusal.
    EXPECT_GT(ownReplies, (to - from) / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, OneLateReply,
    ::testing::Values(Pair{Kind::Line, Kind::Line}, Pair{Kind::Line, Kind::Probe},
                      Pair{Kind::Line, Kind::Block}, Pair{Kind::Probe, Kind::Line},
                      Pair{Kind::Probe, Kind::Probe}, Pair{Kind::Block, Kind::Block},
                      Pair{Kind::Block, Kind::Line}),
    [](const ::testing::TestParamInfo<Pair>& row) {
        return std::string(Name(row.param.late)) + "Then" + Name(row.param.next);
    });

// On a line that stays in step nothing but the commands goes out, and each takes its reply.
TEST(InStepLine, CarriesOnlyTheCommands) {
    VirtualClock clock;
    MemoryDevice device(clock);
    device.respond = Respond;
    orv::PortHandle port = device.Handle();
    port.resync = &orv::kModemResync;
    for (const Kind kind : {Kind::Line, Kind::Probe, Kind::Block})
        EXPECT_NE(Exchange(kind, port, "CMDB").text.find("R:CMDB"), std::string::npos)
            << Name(kind);
    ASSERT_EQ(device.Commands().size(), 3u);
    EXPECT_EQ(device.Commands()[0], "CMDB");
    EXPECT_EQ(device.Commands()[1], "CMDB");
}

// A device that falls silent after a missing reply: no command goes out blind while its
// identification goes unanswered; once it answers again, the line is in step at once.
TEST(InStepLine, SendsNothingBlindWhileTheDeviceIsSilent) {
    VirtualClock clock;
    MemoryDevice device(clock);
    bool silent = true;
    device.respond = [&](const std::string& command) {
        return silent ? std::string() : Respond(command);
    };
    orv::PortHandle port = device.Handle();
    port.resync = &orv::kModemResync;

    EXPECT_EQ(orv::LineExchange(port, "CMDA", orv::kDefaultReply).result, orv::ExchangeNoReply);
    const long long before = clock.NowMs();
    EXPECT_EQ(orv::LineExchange(port, "CMDB", orv::kDefaultReply).result, orv::ExchangeNoReply);
    // The identification's time limit, no longer than the command's own.
    EXPECT_LE(clock.NowMs() - before, 1020);
    silent = false;
    const orv::Reply back = orv::LineExchange(port, "CMDC", orv::kDefaultReply);
    EXPECT_EQ(back.text, "R:CMDC\r\n");
    EXPECT_EQ(device.Commands(),
              (std::vector<std::string>{"CMDA", "GET_TYPE\n", "GET_TYPE\n", "CMDC"}));
}

// A line without a known device (the service terminal's port) waits for a quiet line instead,
// as before: the late reply is passed over when it comes within the wait.
TEST(InStepLine, WithoutAKnownDeviceWaitsForQuiet) {
    VirtualClock clock;
    MemoryDevice device(clock);
    device.respond = Respond;
    orv::PortHandle port = device.Handle();
    device.DelayNext("CMDA", 1050);
    EXPECT_FALSE(orv::LineExchange(port, "CMDA", orv::kDefaultReply).Ok());
    EXPECT_EQ(orv::LineExchange(port, "CMDB", orv::kDefaultReply).text, "R:CMDB\r\n");
    EXPECT_EQ(device.Commands(), (std::vector<std::string>{"CMDA", "CMDB"}));
}

} // namespace
