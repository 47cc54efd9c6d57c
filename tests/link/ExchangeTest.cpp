// Probe, line and block exchanges and the logged wrappers against scripted pseudo-terminal
// devices.

#include "PtyPeer.h"

#include "common/ListDialogs.h"
#include "common/LogTexts.h"
#include "common/TempDir.h"

#include "console/LoggedExchanges.h"
#include "link/Deadline.h"
#include "link/ExchangeTiming.h"
#include "link/PortNames.h"
#include "link/QuietLine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace orv {
namespace {

using namespace std::chrono_literals;
using test::ElapsedMs;
using test::PtyPeer;
using ::test::TempDir;

// Runs probe, line and block exchanges on an open port whose far end is a pseudo-terminal peer,
// and compares the replies with what the peer recorded. The peer calls its responder for the
// chunks it reads while the test's thread is blocked in the exchange, so flags and counters shared
// between them are atomic. A late answer comes from a detached thread that uses the peer, which
// must still exist then. Time checks from below prove a wait, those from above prove that it ends.
// A missed reply slows the next commands on the port, so the order of exchanges matters.
class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        peer = std::make_unique<PtyPeer>(dir.Path(), 1);
        ASSERT_TRUE(OpenComPort(PortMap(dir.Path()), 1, port, ComBaudRate));
    }
    void TearDown() override { CloseComPort(port); }
    // Answers every chunk with the given bytes.
    void AnswerWith(std::string answer) {
        // The answer is copied into the responder, which is still called after this method has
        // returned. A command that arrives in two reads is answered twice.
        peer->SetResponder([answer](PtyPeer& p, std::string_view) { p.Send(answer); });
    }
    size_t TimesSent(std::string_view command) const { return peer->TimesReceived(command); }

    TempDir dir;
    std::unique_ptr<PtyPeer> peer;
    PortHandle port;
};

TEST_F(ExchangeTest, LimitsOfCommandAndReplyLengths) {
    AnswerWith("OK\r\n");
    const std::string longest(kMaxCommandLength, 'A');
    const std::string tooLong(kMaxCommandLength + 1, 'B');
    struct Case {
        const char* what;
        std::function<ExchangeResult()> run;
        ExchangeResult expected;
    };
    // The limits are inclusive: a line command of 1024 characters passes and 1025 is refused, and
    // a reply may be asked for up to 1024 bytes by a line and 2048 by a probe. Nothing runs until
    // the loop calls run.
    const Case cases[] = {
        {"line 1025 chars", [&] { return LineExchange(port, tooLong, 256).result; },
         ExchangeTooLong},
        {"probe 1025 chars", [&] { return ProbeExchange(port, tooLong, 256).result; },
         ExchangeTooLong},
        {"line asks 1025", [&] { return LineExchange(port, "X", 1025).result; }, ExchangeTooLong},
        {"probe asks 2049", [&] { return ProbeExchange(port, "X", 2049).result; }, ExchangeTooLong},
        {"line 1024 chars", [&] { return LineExchange(port, longest, 1024).result; }, ExchangeOk},
        {"probe asks 2048", [&] { return ProbeExchange(port, "GET", 2048).result; }, ExchangeOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(), c.expected);
    }
    // The peer reads on its own time: without the pause, a refused command that had been written
    // could still be on its way. B occurs in no other command here.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(TimesSent("B"), 0u) << "a refused command must not be written";
    EXPECT_EQ(TimesSent(longest), 1u);
}

TEST_F(ExchangeTest, LineReplyIsReturnedWithItsEndAndTheInputIsEmptied) {
    AnswerWith("OK\r\nNOISE AFTER THE LINE");
    const Reply reply = LineExchange(port, "GET_STATE", 256);
    EXPECT_EQ(reply.result, ExchangeOk);
    EXPECT_EQ(reply.text, "OK\r\n");
    EXPECT_EQ(reply.count, 4);
    std::this_thread::sleep_for(20ms);
    char rest[64];
    EXPECT_EQ(ReadComPort(port, rest, 64), 0) << "what followed the line must be discarded";
    EXPECT_EQ(peer->Received(), "GET_STATE") << "sent exactly, no terminator added";
}

TEST_F(ExchangeTest, LineStopsAtTheReplyLimitWithoutLineFeed) {
    AnswerWith(std::string(300, 'x'));
    const Reply reply = LineExchange(port, "Q", 256);
    EXPECT_EQ(reply.result, ExchangeOk);
    EXPECT_EQ(reply.count, 256);
    EXPECT_EQ(reply.text, std::string(256, 'x'));
}

TEST_F(ExchangeTest, HalfALineThenSilenceKeepsThePartialReply) {
    AnswerWith("MST_");
    const long long start = MonotonicNs();
    const Reply reply = LineExchange(port, "GET_STATE", 256);
    EXPECT_EQ(reply.result, ExchangeNoReply);
    const long long ms = ElapsedMs(start);
    EXPECT_GE(ms, 1000);
    EXPECT_LT(ms, 2000);
    EXPECT_EQ(reply.text, "MST_");
    EXPECT_EQ(reply.count, 0) << "count is not set on a time-out";
}

TEST_F(ExchangeTest, ProbeReplyIsCutAtNulAndCountsEveryByte) {
    // The length is given because the text would otherwise end at its NUL: 14 characters, the NUL,
    // 4 of junk and CR LF make 21. The reply's text stops after the 14, its count does not.
    AnswerWith(std::string("FR_HOPP_MASTER\0junk\r\n", 21));
    const Reply reply = ProbeExchange(port, "GET_TYPE\n", 32);
    EXPECT_EQ(reply.result, ExchangeOk);
    EXPECT_EQ(reply.text, "FR_HOPP_MASTER");
    EXPECT_EQ(reply.count, 21);
}

TEST_F(ExchangeTest, ProbeAnsweredOnlyAfterTheRepeatIsLate) {
    // With a 256-byte limit each poll read lasts 266 ms, so the read after the repeat is still
    // running when the answer comes at 1.2 s.
    std::atomic<bool> answered{false};
    // The first probe alone starts the delayed answer; the repeat finds the flag set and adds
    // nothing. One answer therefore arrives, after the repeat, and the exchange reports it as late
    // without handing on its bytes.
    peer->SetResponder([&answered](PtyPeer& p, std::string_view) {
        if (answered.exchange(true))
            return;
        std::thread([&p] {
            std::this_thread::sleep_for(1200ms);
            p.Send("FR_HOPP_MASTER\r\n");
        }).detach();
    });
    const Reply reply = ProbeExchange(port, "GET_TYPE", 256);
    EXPECT_EQ(reply.result, ExchangeLateReply);
    EXPECT_EQ(TimesSent("GET_TYPE"), 2u);
    EXPECT_EQ(reply.text, "");
    EXPECT_EQ(reply.count, 0);
}

TEST_F(ExchangeTest, AReplyThatCameTooLateNeverAnswersTheNextCommand) {
    // The first command is answered after its exchange gave up; later ones at once.
    std::atomic<int> requests{0};
    peer->SetResponder([&requests](PtyPeer& p, std::string_view command) {
        if (requests++ == 0) {
            std::thread([&p] {
                std::this_thread::sleep_for(1100ms);
                p.Send("LATE\r\n");
            }).detach();
            return;
        }
        p.Send(std::string(command) + "-OK\r\n");
    });
    // Gives up at about 1000 ms. LATE comes at 1100 ms and has been queued for some 200 ms when
    // the probe starts at 1300 ms, so the probe has to discard it before taking a reply.
    EXPECT_EQ(LineExchange(port, "FIRST", 256).result, ExchangeNoReply);
    std::this_thread::sleep_for(300ms); // the late line waits in the input queue
    EXPECT_EQ(ProbeExchange(port, "PROBE", 256).text, "PROBE-OK\r\n");
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(LineExchange(port, "LINE", 256).text, "LINE-OK\r\n");
}

// Where the reply's content is known, a line without its marker is another command's: it is
// passed over and the exchange reads on until its time limit.
TEST_F(ExchangeTest, ALineWithoutTheMarkerIsPassedOver) {
    struct Case {
        const char* what;
        std::vector<std::string> lines; // sent 20 ms apart after the command
        bool probe;
        ExchangeResult result;
        const char* text;
    };
    // ABN POW:5 ends like the wanted reply but lacks the marker, so it is passed over too. A line
    // passed over leaves no text behind, even when the exchange then times out.
    const Case cases[] = {
        {"own reply only", {"MST POW:5\r\n"}, false, ExchangeOk, "MST POW:5\r\n"},
        {"late one first",
         {"OFF_WORK:OK\r\n", "MST POW:5\r\n"},
         false,
         ExchangeOk,
         "MST POW:5\r\n"},
        {"two late ones",
         {"OFF_WORK:OK\r\n", "NUM:12345678\r\n", "MST POW:5\r\n"},
         false,
         ExchangeOk,
         "MST POW:5\r\n"},
        {"none fits", {"OFF_WORK:OK\r\n", "ABN POW:5\r\n"}, false, ExchangeNoReply, ""},
        {"probe, late one first",
         {"OFF_WORK:OK\r\n", "MST POW:5\r\n"},
         true,
         ExchangeOk,
         "MST POW:5\r\n"},
        {"probe, none fits", {"OFF_WORK:OK\r\n"}, true, ExchangeNoReply, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = c.lines;
        std::atomic<bool> first{true};
        peer->SetResponder([lines, &first](PtyPeer& p, std::string_view) {
            if (!first.exchange(false))
                return;
            std::thread([&p, lines] {
                for (const std::string& line : lines) {
                    std::this_thread::sleep_for(20ms);
                    p.Send(line);
                }
            }).detach();
        });
        const long long start = MonotonicNs();
        const Reply reply = c.probe ? ProbeExchange(port, "GET_POW_MST", 256, "MST POW:")
                                    : LineExchange(port, "GET_POW_MST", 256, "MST POW:");
        EXPECT_EQ(reply.result, c.result);
        // A probe takes what one read brought: on a loaded machine the late line may come in
        // the same read as its own reply.
        if (c.probe && c.result == ExchangeOk)
            EXPECT_TRUE(reply.text.ends_with(c.text)) << reply.text;
        else
            EXPECT_EQ(reply.text, c.text);
        if (c.result == ExchangeOk)
            EXPECT_LT(ElapsedMs(start), 500) << "its own reply ends it";
        else
            EXPECT_GE(ElapsedMs(start), 1000) << "read on until the time limit";
        // The pause lets the peer's thread finish, and the new open gives the next case a fresh
        // port: after a missed reply the old one would first wait for a quiet line, which would
        // upset the times measured.
        std::this_thread::sleep_for(100ms);
        CloseComPort(port);
        ASSERT_TRUE(OpenComPort(PortMap(dir.Path()), 1, port, ComBaudRate));
    }
}

// After an exchange that went without its reply the next command waits for a quiet line: the
// late reply is discarded, and the command does not follow it closely enough to be read as
// one with another. Healthy exchanges follow each other at once.
TEST_F(ExchangeTest, AfterAMissedReplyTheNextCommandWaitsForAQuietLine) {
    std::atomic<long long> lateSentNs{0};
    peer->SetResponder([&lateSentNs](PtyPeer& p, std::string_view command) {
        if (command == "FIRST") {
            // 1050 ms is just past the exchange's one second, so LATE arrives while SECOND is
            // already waiting for quiet and starts that wait anew.
            std::thread([&p, &lateSentNs] {
                std::this_thread::sleep_for(1050ms);
                p.Send("LATE\r\n");
                lateSentNs = MonotonicNs();
            }).detach();
            return;
        }
        p.Send(std::string(command) + "-OK\r\n");
    });
    EXPECT_EQ(LineExchange(port, "FIRST", 256).result, ExchangeNoReply);
    const long long secondNs = MonotonicNs();
    EXPECT_EQ(LineExchange(port, "SECOND", 256).text, "SECOND-OK\r\n");
    ASSERT_NE(lateSentNs.load(), 0);
    const std::vector<PtyPeer::Chunk> chunks = peer->Chunks();
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[1].bytes, "SECOND");
    // Puts the arrival on the scale of MonotonicNs; the difference below means something only if
    // both come from the same clock. The 5 ms taken off there allows for small timing differences.
    const long long writtenNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(chunks[1].at.time_since_epoch())
            .count();
    EXPECT_GE((writtenNs - lateSentNs) / 1000000, kQuietIntervalMs - 5)
        << "written only after the line was quiet";
    EXPECT_LT(ElapsedMs(secondNs), kQuietLimitMs + 300);

    // The second reply had no marker and may have been the missing one: commands keep waiting
    // for a quiet line until a wait finds nothing once the missing reply's time is over; then
    // exchanges follow each other at once again.
    auto exchangeMs = [&](const char* command) {
        const long long start = MonotonicNs();
        EXPECT_EQ(LineExchange(port, command, 256).text, std::string(command) + "-OK\r\n");
        return ElapsedMs(start);
    };
    EXPECT_GE(exchangeMs("THIRD"), kQuietIntervalMs - 5);
    // Time alone does not end the waiting. FOURTH still waits once, finds nothing with the window
    // over, and so frees FIFTH to go at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(kMissingReplyWindowMs));
    EXPECT_GE(exchangeMs("FOURTH"), kQuietIntervalMs - 5);
    EXPECT_LT(exchangeMs("FIFTH"), kQuietIntervalMs / 2) << "a healthy exchange waits for nothing";
}

TEST_F(ExchangeTest, AQuietLineIsAwaitedNoLongerThanItsLimit) {
    std::atomic<bool> streaming{true};
    std::thread noise([&] {
        while (streaming) {
            peer->Send("x");
            std::this_thread::sleep_for(10ms);
        }
    });
    const long long start = MonotonicNs();
    // EXPECT and not ASSERT: a return from here would destroy a std::thread that is still
    // joinable, which terminates the program.
    EXPECT_GT(QuietLine(port), 0);
    const long long ms = ElapsedMs(start);
    streaming = false;
    noise.join();
    EXPECT_GE(ms, kQuietLimitMs - 5);
    EXPECT_LT(ms, kQuietLimitMs + 300);
}

TEST_F(ExchangeTest, SilentDeviceGetsTheProbeTwice) {
    const long long start = MonotonicNs();
    const Reply reply = ProbeExchange(port, "GET_TYPE", 256);
    EXPECT_EQ(reply.result, ExchangeNoReply);
    const long long ms = ElapsedMs(start);
    EXPECT_GE(ms, 1000);
    EXPECT_LT(ms, 2500);
    // GET_TYPE has 8 characters, so 16 bytes are the probe and its repeat. The wait covers bytes
    // the peer has not read yet.
    EXPECT_TRUE(peer->WaitForBytes(16, 200));
    EXPECT_EQ(TimesSent("GET_TYPE"), 2u);
    EXPECT_EQ(reply.text, "");
}

TEST_F(ExchangeTest, ExchangeTimesAreRecordedAgainstTheirLimits) {
    // The figures carry on from earlier exchanges, so counts are compared before and after.
    // longestMs is a maximum, which the silent exchange alone lifts to at least 1000.
    const ExchangeTimes before = ExchangeTimesSoFar();
    EXPECT_EQ(LineExchange(port, "GET_STATE", 256).result, ExchangeNoReply); // silent: 1 s
    AnswerWith("OK\r\n");
    // This exchange follows a missed reply and waits for a quiet line first; that wait must not
    // make it count as over its limit.
    EXPECT_TRUE(LineExchange(port, "GET_STATE", 256).Ok());
    const ExchangeTimes after = ExchangeTimesSoFar();
    EXPECT_EQ(after.count - before.count, 2);
    EXPECT_GE(after.longestMs, 1000.0);
    EXPECT_EQ(after.overLimit, before.overLimit) << "a silent device still ends on time";
}

TEST_F(ExchangeTest, DeviceHangingUpMidExchangeEndsItAtOnce) {
    peer->SetResponder([](PtyPeer& p, std::string_view) {
        p.Send("HALF");
        std::this_thread::sleep_for(30ms);
        p.HangUp();
    });
    const long long start = MonotonicNs();
    EXPECT_EQ(LineExchange(port, "GET_STATE", 256).result, ExchangeNoReply);
    EXPECT_EQ(ProbeExchange(port, "GET_TYPE", 256).result, ExchangeNoReply);
    // Both exchanges together stay below a single time limit of one second: the first is cut off
    // some 30 ms in, the second finds the device gone.
    EXPECT_LT(ElapsedMs(start), 700) << "nothing waits on a device that is gone";
}

TEST_F(ExchangeTest, BlockGoesOutInChunksAndTheReplyHoldsExactlyTheBytesRead) {
    peer->SetResponder([](PtyPeer& p, std::string_view) {
        // Answers only when whole blocks are in, at 138 bytes, 276 and so on, since Received()
        // goes on growing over the attempts.
        if (p.Received().size() % 138 == 0)
            p.Send("SERV\x01\x02");
    });
    std::vector<std::uint8_t> block(138);
    // The byte wraps: i = 15 gives 0xFF and i = 16 gives 0x00, so code that stopped at a zero byte
    // would be caught.
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(0xF0 + i); // includes 0xFF
    const std::string sent(block.begin(), block.end());

    // A busy machine may delay the peer's reads so that chunks merge on arrival: every run
    // must show the bytes and boundaries right, one run in five the exact 64 + 64 + 10 split.
    bool sawSplit = false;
    for (int attempt = 0; attempt < 5 && !sawSplit; ++attempt) {
        const size_t before = peer->Chunks().size();
        const long long start = MonotonicNs();
        const Reply reply = BlockExchange(port, block.data(), 138, 256);
        ASSERT_EQ(reply.result, ExchangeOk);
        EXPECT_GE(ElapsedMs(start), 14) << "2 + 2 ms after the full chunks, 10 ms before reading";
        EXPECT_EQ(reply.count, 6);
        EXPECT_EQ(reply.text, "SERV\x01\x02");

        const auto all = peer->Chunks();
        std::vector<size_t> sizes;
        std::string received;
        size_t boundary = 0;
        for (size_t i = before; i < all.size(); ++i) {
            sizes.push_back(all[i].bytes.size());
            received += all[i].bytes;
            boundary += all[i].bytes.size();
            // Merged reads are allowed, such as 64 + 64 seen as 128, but a read must not end in
            // the middle of a chunk, for example at byte 100.
            EXPECT_TRUE(boundary == 64 || boundary == 128 || boundary == 138)
                << "a read ended inside a chunk at byte " << boundary;
        }
        EXPECT_EQ(received, sent);
        // The sizes are compared first, so all[before + 1] is used only when three chunks are
        // there. 1.5 ms leaves some room under the 2 ms pause.
        sawSplit = sizes == std::vector<size_t>{64, 64, 10} &&
                   all[before + 1].at - all[before].at >= 1500us;
    }
    EXPECT_TRUE(sawSplit) << "never saw two 64-byte chunks 2 ms apart and a 10-byte rest";
}

TEST_F(ExchangeTest, BlockOfOneChunkAndOneByteReply) {
    AnswerWith("x");
    std::vector<std::uint8_t> block(64, 0x30);
    // A block of exactly 64 bytes leaves no rest, so no second chunk goes out. A single byte is
    // too short for a reply: it is reported as none and its text dropped.
    const Reply reply = BlockExchange(port, block.data(), 64, 256);
    EXPECT_EQ(reply.result, ExchangeNoReply);
    EXPECT_EQ(peer->Chunks().size(), 1u);
    EXPECT_EQ(reply.text, "");
}

// Puts a console on top of the port for the logged wrappers. The log and dialogs are declared
// before the console, which is built from them and destroyed first.
class LoggedExchangeTest : public ExchangeTest {
protected:
    // The console shares the test's open port as its base station port.
    void ConnectBase() {
        // Opened() is needed as well as the port: with the port alone the wrappers show the
        // not-connected message and send nothing.
        console.base.Port() = port;
        console.base.Opened();
    }
    QStringList LogTexts() const { return ::test::LogTexts(log); }
    ExchangeLog log;
    ::test::ListDialogs dialogs;
    Console console{log, dialogs};
};

TEST_F(LoggedExchangeTest, NotConnectedShowsTheMessageAndTouchesNothing) {
    console.base.Port() = port;
    const Reply reply = LoggedExchange(console, "GET_VERS");
    EXPECT_NE(reply.result, ExchangeOk);
    EXPECT_NE(LoggedCommand(console, "OFF_WORK"), ExchangeOk);
    EXPECT_EQ(dialogs.seen,
              (QStringList{"message: Пристрій не підключено", "message: Пристрій не підключено"}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(reply.text, "");
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(peer->Received().empty());
}

TEST_F(LoggedExchangeTest, RequestReplyAndFailureLinesPerDevice) {
    ConnectBase();
    AnswerWith("MST POW:5\r\n");
    const Reply reply = LoggedExchange(console, "GET_POW_MST");
    EXPECT_EQ(reply.result, ExchangeOk);
    EXPECT_EQ(reply.text, "MST POW:5\r\n");
    // LoggedExchange logs the command with a line feed added, LoggedCommand below logs it bare.
    // Both end with an empty entry.
    EXPECT_EQ(LogTexts(),
              (QStringList{"Запит:", "GET_POW_MST\n", "Відповідь:", "MST POW:5\r\n", ""}));

    log.ClearLog();
    EXPECT_EQ(LoggedCommand(console, "SET_ID:0000ABCD"), ExchangeOk);
    EXPECT_EQ(LogTexts(),
              (QStringList{"Запит:", "SET_ID:0000ABCD", "Відповідь:", "MST POW:5\r\n", ""}));

    // The subscriber variant: no empty lines; a failure.
    console.subscriber.Port() = port;
    console.subscriber.Opened();
    log.ClearLog();
    // 1025 is one over the command limit, so the request is refused and the reason ends the log.
    EXPECT_EQ(SubscriberExchange(console, std::string(1025, 'Z')).result, ExchangeTooLong);
    EXPECT_EQ(LogTexts().last(), "Перевищено довжину повідомлення");
}

TEST_F(LoggedExchangeTest, CommandWithPercentIsSentUnchanged) {
    ConnectBase();
    AnswerWith("OK\r\n");
    // %d and %s would be replaced if the command were used as a printf format, so the peer must
    // get them letter for letter.
    EXPECT_EQ(LoggedExchange(console, "SND_COMM:%d%s$01").result, ExchangeOk);
    EXPECT_EQ(peer->Received(), "SND_COMM:%d%s$01");
}

} // namespace
} // namespace orv
