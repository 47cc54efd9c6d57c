// How the devices cut what they receive into commands.
#include <gtest/gtest.h>

#include <thread>

#include "SimFixture.h"
#include "sim/CommandFramer.h"

namespace simtest {
namespace {

// 64 channel numbers whose bytes include line feeds, carriage returns, NULs and '_'.
std::string ChannelBytes(std::uint16_t first) {
    std::string bytes;
    for (int i = 0; i < 64; ++i) {
        // Adding 0x0101 raises both bytes by one at each step, so 0x0A0D is followed by 0x0B0E.
        // The high byte is written first, and 64 channels make 128 bytes.
        const auto channel = static_cast<std::uint16_t>(first + i * 0x0101);
        bytes += static_cast<char>(channel >> 8);
        bytes += static_cast<char>(channel & 0xFF);
    }
    return bytes;
}

// Sends the same kinds of command whole, in pieces and run together, then compares Requests(), the
// device's record of what it took as single commands, with what was meant. Packets with a table
// have a known size, so their bytes are data even where they look like a line end; text is
// complete when it matches a known command or when the line falls idle.
class FramingTest : public SimFixture {};

TEST_F(FramingTest, ChunkedTablePacketIsOnePacketAndReadsBack) {
    auto port = Open(1);
    ASSERT_TRUE(port->IsOpen());
    struct Row {
        std::string write;
        std::string writeReply;
        std::string read;
        std::string header;
        std::string data;
    };
    const std::string work = ChannelBytes(0x0A0D);
    const std::string serv = ChannelBytes(0x4A38);
    // Row 10 has the line feed as its number, which must not end the command. Strings with a zero
    // byte are given an explicit length, since a literal would otherwise stop there. The service
    // row is read back without a row number in its header.
    const std::vector<Row> rows = {
        {"SET_WORK:\x0A" + work, "WORK:OK\r\n", "GET_WORK:\x0A", "WORK\x0A", work},
        {std::string("SET_WORK:\x00", 10) + serv, "WORK:OK\r\n", std::string("GET_WORK:\x00", 10),
         std::string("WORK\x00", 5), serv},
        {"SET_WORK:\x0F" + work, "WORK:OK\r\n", "GET_WORK:\x0F", "WORK\x0F", work},
        {"SET_SERV:0" + serv, "SERV:OK\r\n", "GET_SERV:", "SERV", serv},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(sim::EscapeBytes(row.read));
        // Starts each row with an empty record, so the count of two below covers just this write
        // and this read.
        base_->ClearRequests();
        // Ten bytes of command and row number plus 128 bytes of channels.
        ASSERT_EQ(row.write.size(), 138u);
        port->WriteChunked(row.write); // 64 + 64 + 10 with 2 ms gaps
        EXPECT_EQ(port->ReadLine(), row.writeReply);
        port->Write(row.read);
        const std::string expected = row.header + row.data + "\r\n";
        // Both sides are escaped so that a mismatch prints as readable text.
        EXPECT_EQ(sim::EscapeBytes(port->ReadBytes(expected.size())), sim::EscapeBytes(expected));
        const auto requests = base_->Requests();
        // The packet arrived in three chunks but must be recorded as one request.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].bytes, row.write);
        EXPECT_EQ(requests[1].bytes, row.read);
    }
    // The second channel of row 15 is 0x0A0D plus 0x0101. The service row is kept apart from the
    // numbered ones.
    EXPECT_EQ(base_->ChannelRowAt(15)[1], 0x0B0E);
    EXPECT_EQ(base_->ChannelRowAt(sim::BaseStation::kServiceRow)[0], 0x4A38);
}

TEST_F(FramingTest, SlowChunksStillMakeOnePacket) {
    // Gaps longer than the text idle gap must not split a packet of known size.
    auto port = Open(1);
    const std::string packet = "SET_SERV:0" + ChannelBytes(0x1234);
    port->WriteChunked(packet, Ms(60));
    EXPECT_EQ(port->ReadLine(), "SERV:OK\r\n");
    ASSERT_EQ(base_->Requests().size(), 1u);
    EXPECT_EQ(base_->Requests()[0].bytes, packet);
}

TEST_F(FramingTest, ChannelLevelsHaveNineHeaderBytes) {
    auto port = Open(1);
    std::array<std::uint8_t, 128> levels{};
    // Gives 0, 2, 4 and so on up to 254, which just fits a byte and covers values above 127.
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<std::uint8_t>(i * 2);
    base_->SetChannelLevels(levels);
    // The channel argument is a zero byte here, so the length is explicit; the text form further
    // down sends the digit 0 instead.
    port->Write(std::string("GET_RSSI:\x00", 10));
    const std::string reply = port->ReadBytes(9 + 128 + 2);
    ASSERT_EQ(reply.size(), 139u);
    EXPECT_EQ(reply.substr(9, 128), std::string(levels.begin(), levels.end()));
    // The terminal's text form is an ordinary command.
    EXPECT_EQ(port->Ask("GET_RSSI:0\n").substr(0, 9), "RSSI:000,");
}

TEST_F(FramingTest, TextCommandsAreAssembled) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces; // written with a 3 ms pause between them
        std::vector<std::string> requests;
    };
    const std::vector<Case> cases = {
        {"probe with line feed", {"GET_TYPE\n"}, {"GET_TYPE\n"}},
        {"bare fixed command", {"GET_STATE"}, {"GET_STATE"}},
        {"fixed command in pieces", {"GET_ST", "ATE"}, {"GET_STATE"}},
        {"line feed after a complete command is dropped", {"GET_TYPE", "\n"}, {"GET_TYPE"}},
        {"variable argument ends when idle", {"SET_SKP:0", "50"}, {"SET_SKP:050"}},
        {"unknown text ends when idle", {"HELLO"}, {"HELLO"}},
        {"terminal command", {"GET_ANT\n"}, {"GET_ANT\n"}},
    };
    // A wide gap keeps the 3 ms pauses well inside one command on a loaded machine.
    base_->SetIdleGap(Ms(100));
    auto port = Open(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        base_->ClearRequests();
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            if (i)
                std::this_thread::sleep_for(Ms(3));
            port->Write(c.pieces[i]);
        }
        // Waits longer than the 100 ms idle gap, so commands that end only by silence are complete
        // before the record is read. It also takes in the replies, which would otherwise reach the
        // next case.
        port->ReadFor(Ms(250));
        std::vector<std::string> got;
        for (const auto& r : base_->Requests())
            got.push_back(r.bytes);
        EXPECT_EQ(got, c.requests);
    }
    EXPECT_EQ(base_->Skp(), 50);
}

TEST_F(FramingTest, DemodulatorCommandsEndWithUnderscore) {
    auto port = Open(3);
    // Two commands in a single write, with no line end between them; each must get its own reply,
    // in the order sent.
    port->Write("ATGR_ATGIP_");
    EXPECT_EQ(port->ReadLine(), "ATGR445000,8000,0,aes:0,cvbs:1 OK\r\n");
    EXPECT_EQ(port->ReadLine(), "ATGIP192.168.1.10 OK\r\n");
}

TEST_F(FramingTest, GarbageInputNeverStopsTheDevice) {
    auto port = Open(1);
    std::string noise(3000, '\0');
    // Since 37 is odd, the sequence runs through all 256 byte values before it repeats, line feeds
    // and zeros included.
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    port->Write(noise);
    port->ReadFor(Ms(300));
    EXPECT_FALSE(base_->Requests().empty());
    // A half packet that never completes is given up and the device answers again.
    port->Write("SET_WORK:\x01" + std::string(20, 'x'));
    std::this_thread::sleep_for(sim::CommandFramer::kBinaryIdleLimit + Ms(100));
    port->ReadFor(Ms(20));
    EXPECT_EQ(port->Ask("GET_TYPE\n"), "FR_HOPP_MASTER\r\n");
}

TEST(CommandFramerTest, PatternsDecideWhenTextIsComplete) {
    sim::FramerGrammar grammar;
    // In a pattern # stands for one digit, so 5 completes the power command and x does not. The
    // eight % signs need eight characters, so the shorter identifier has to wait.
    grammar.completeCommands = {"GET_US", "GET_US:", "SET_POW_MST:#", "SET_ID:%%%%%%%%"};
    sim::CommandFramer framer(grammar);
    // Times are passed in by the caller, so the test can step to any moment without sleeping.
    const auto now = sim::Clock::now();
    struct Case {
        std::string bytes;
        bool completeAtOnce;
    };
    const std::vector<Case> cases = {
        {"SET_POW_MST:5", true},   {"SET_POW_MST:x", false},
        {"SET_ID:00A1B2FF", true}, {"SET_ID:00A1B2F", false},
        {"GET_US:", true},         {"GET_US", false}, // could still become "GET_US:"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Drops what the previous case left behind, which would otherwise be joined to this one.
        framer.Reset();
        const auto commands = framer.Feed(c.bytes, now);
        EXPECT_EQ(commands.size(), c.completeAtOnce ? 1u : 0u);
        if (!c.completeAtOnce) {
            // One millisecond before the gap ends nothing is given out; exactly at the gap the
            // waiting bytes are returned unchanged.
            EXPECT_FALSE(framer.Expire(now + framer.IdleGap() - Ms(1)));
            EXPECT_EQ(framer.Expire(now + framer.IdleGap()).value_or(""), c.bytes);
        }
    }
}

} // namespace
} // namespace simtest
