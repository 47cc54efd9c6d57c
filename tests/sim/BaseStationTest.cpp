// The base station's replies and the state behind them.
#include <gtest/gtest.h>

#include <thread>

#include "SimFixture.h"

namespace simtest {
namespace {

// Talks to the simulated base station as a client of its first port and compares the text that
// comes back. Tests send commands through port_, while base_ reaches the same device from the
// inside, to prepare state beforehand or to confirm what a command stored. State carries over from
// one command to the next within a test, so the order of the rows in the tables often matters.
// Tests about timing set their delays on base_ before sending the command that starts the wait.
class BaseStationTest : public SimFixture {
protected:
    // The shared fixture has to be set up before the port is opened, because Open(1) connects to
    // the device that it provides.
    void SetUp() override {
        SimFixture::SetUp();
        port_ = Open(1);
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // port that did not open.
        ASSERT_TRUE(port_->IsOpen());
    }
    // Belongs to the derived class, so it is destroyed before the members of SimFixture, though
    // after TearDown has run.
    std::unique_ptr<PortClient> port_;
};

TEST_F(BaseStationTest, ConnectionReadsGiveTheFieldsTheConsoleCuts) {
    // The band limits are texts and are repeated as given: one has a decimal comma, the other a
    // point, and both turn up unchanged in the GET_VERS reply.
    base_->SetBand("470000,5", "700000.25");
    base_->SetFirmware(3);
    base_->SetTemperatureThreshold("05");
    // Replies are compared in full, padding included: firmware 3 reads as 003 and a temperature of
    // 31 as 031. The first two rows show that GET_TYPE is answered the same with or without a line
    // feed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GET_TYPE\n", "FR_HOPP_MASTER\r\n"},
        {"GET_TYPE", "FR_HOPP_MASTER\r\n"},
        {"GET_POW_MST", "MST POW:5\r\n"},
        {"GET_POW_ABN", "ABN POW:3\r\n"},
        {"GET_RATE", "RATE:142\r\n"},
        {"GET_SER_NUMB", "NUM:00012345\r\n"},
        {"GET_VERS", "Vers:003 FMIN:470000,5 FMAX:700000.25\r\n"},
        {"GET_SKP", "MST:50\r\n"},
        {"GET_US", "MST:115200\r\n"},
        {"GET_TEMPER_THRESHOLD", "TEMPER_THRESHOLD:05\r\n"},
        {"GET_STATE", "MST_OFF\r\n"},
        {"GET_TELEMETRY_BASE", "MST Vpow:120; Temper:031\r\n"},
        {"GET_TELEMETRY_ABN", "ABN Vpow:124; Temper:025\r\n"}, // firmware 3: no video part
    };
    for (const auto& [command, reply] : cases)
        EXPECT_EQ(port_->Ask(command), reply) << command;
}

TEST_F(BaseStationTest, SettersChangeWhatIsReadBack) {
    // Each row is a setter, a getter and the expected reply. What is read back may differ from
    // what was written: SET_US:576000 reads as 57600. OFF_WORK follows ON_WORK so that MST_OFF
    // proves a change and not just the starting state.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"SET_POW_MST:7", "GET_POW_MST", "MST POW:7\r\n"},
        {"SET_POW_ABN:0", "GET_POW_ABN", "ABN POW:0\r\n"},
        {"SET_RATE:56", "GET_RATE", "RATE:56\r\n"},
        {"SET_RATE:95", "GET_RATE", "RATE:95\r\n"},
        {"SET_SKP:0", "GET_SKP", "MST:0\r\n"},
        {"SET_US:576000", "GET_US", "MST:57600\r\n"},
        {"SET_TEMPER_THRESHOLD:70", "GET_TEMPER_THRESHOLD", "TEMPER_THRESHOLD:70\r\n"},
        {"SET_NUM_ABN:04", "GET_NUM_ABN\n", "NUM_ABN:04\r\n"},
        {"SET_ANT:2", "GET_ANT\n", "ANT:2\r\n"},
        {"SET_ID:00A1B2FF", "GET_ID\n", "ID:00A1B2FF\r\n"},
        {"ON_WORK", "GET_STATE", "MST_ON\r\n"},
        {"OFF_WORK", "GET_STATE", "MST_OFF\r\n"},
    };
    for (const auto& [set, get, reply] : cases) {
        SCOPED_TRACE(set);
        // Acknowledgements are worded differently from command to command, for example
        // OFF_WORK:OK, so only the OK in them is required.
        EXPECT_NE(port_->Ask(set).find("OK"), std::string::npos);
        EXPECT_EQ(port_->Ask(get), reply);
    }
    EXPECT_EQ(base_->LineId(), "00A1B2FF");
}

TEST_F(BaseStationTest, OutOfRangeArgumentsAreRefused) {
    // Several arguments lie just past an accepted value: power 7 is taken elsewhere in these tests
    // and 8 is refused here. Others are malformed, and the last command does not exist.
    for (const char* command : {"SET_POW_MST:8", "SET_RATE:100", "SET_ANT:3", "SET_US:1200",
                                "SET_SKP:abc", "STATE_LED:2", "PRG_ABN:09", "NO_SUCH"})
        EXPECT_EQ(port_->Ask(command), "ERR\r\n") << command;
    // A refused command must leave the old value in place, so power and rate still have the values
    // they started with.
    EXPECT_EQ(base_->BasePower(), 5);
    EXPECT_EQ(base_->Rate(), 142);
}

TEST_F(BaseStationTest, PacketCountsFollowTheRate) {
    port_->Ask("ON_WORK");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"SET_RATE:142", "TRx:91 Rx:91 MRSSI=090 ARSSI=100 MUS 1 AUS 1\r\n"},
        {"SET_RATE:95", "TRx:65 Rx:65 MRSSI=090 ARSSI=100 MUS 1 AUS 1\r\n"},
        {"SET_RATE:56", "TRx:41 Rx:41 MRSSI=090 ARSSI=100 MUS 1 AUS 1\r\n"},
    };
    // The rate alone decides both counts while none are forced: 142 gives 91, 95 gives 65 and 56
    // gives 41. The last row leaves the rate at 56, which the end of the test relies on.
    for (const auto& [rate, reply] : cases) {
        port_->Ask(rate);
        EXPECT_EQ(port_->Ask("GET_QVOL_PACK"), reply) << rate;
    }
    // Forced counts take precedence over the rate, and the two may differ from each other.
    base_->SetPacketCounts(251, 20);
    base_->SetSignalCodes(0, 7);
    base_->SetVideoBits(false, true);
    EXPECT_EQ(port_->Ask("GET_QVOL_PACK"), "TRx:251 Rx:20 MRSSI=000 ARSSI=007 MUS 0 AUS 1\r\n");
    // Passing -1 hands the counts back to the rate. At rate 56 that is 41, and a variation of 3
    // only lowers it, so replies lie between 38 and 41.
    base_->SetPacketCounts(-1, -1);
    base_->SetPacketVariation(3);
    for (int i = 0; i < 20; ++i) {
        const std::string reply = port_->Ask("GET_QVOL_PACK");
        // Skips the four characters of "TRx:" and stops at the space after the number, so "TRx:41
        // Rx:41" gives 41. A reply without a number there throws, which googletest reports as a
        // failure.
        const int tx = std::stoi(reply.substr(4));
        EXPECT_TRUE(tx >= 38 && tx <= 41) << reply;
    }
}

TEST_F(BaseStationTest, SubscriberTelemetryCarriesTheVideoState) {
    port_->Ask("ON_WORK");
    port_->Ask("VL_SET_VIN:2");
    port_->Ask("STATE_LED:1");
    // The temperature is padded to three digits, so 7 is expected as 007. The L and VLINP fields
    // repeat what STATE_LED and VL_SET_VIN set above.
    base_->SetSubscriberTelemetry(118, 7);
    base_->SetVideoTelemetryText("Video 1350 MHz");
    EXPECT_EQ(port_->Ask("GET_TELEMETRY_ABN"),
              "ABN Vpow:118; Temper:007 S:Video 1350 MHz L:1 VLINP:2\r\n");
    // Sets a value that the VL_SET_VIN command itself refuses, so this reply can only be produced
    // from the test side.
    base_->SetVideoInput(3);
    EXPECT_NE(port_->Ask("GET_TELEMETRY_ABN").find(" VLINP:3\r\n"), std::string::npos);
}

TEST_F(BaseStationTest, VideoCommandsCheckTheirArguments) {
    // The attenuation takes exactly three digits up to 120: 121 is too large and 12 too short.
    // Frequencies are seven digits with no point. Refused rows stand after accepted ones so that
    // the checks at the end can show they changed nothing.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"VL_SET_TX_GAIN:1", true},       {"VL_SET_TX_GAIN:2", false},
        {"VL_SET_DELTA_GAIN:000", true},  {"VL_SET_DELTA_GAIN:120", true},
        {"VL_SET_DELTA_GAIN:121", false}, {"VL_SET_DELTA_GAIN:12", false},
        {"VL_SET_VIN:0", true},           {"VL_SET_VIN:3", false},
        {"VL_SET_FREQ:1400500", true},    {"VL_SET_FREQ:1400.5000", false},
        {"VL_SET_FREQ:1400000", true},    {"VL_SET_FREQ:14x0000", false},
        {"VL_PASW:123456", true},         {"VL_PASW:12345", false},
    };
    for (const auto& [command, accepted] : cases) {
        const std::string reply = port_->Ask(command);
        EXPECT_EQ(reply.find("ERR") == std::string::npos, accepted) << command << " -> " << reply;
        // On an empty reply the subtraction wraps around and substr throws, so a missing answer
        // also fails the test.
        EXPECT_EQ(reply.substr(reply.size() - 2), "\r\n");
    }
    EXPECT_TRUE(base_->VideoOutputOn());
    // Still 120, from the last accepted row; neither 121 nor 12 was stored.
    EXPECT_EQ(base_->VideoAttenuation(), 120);
    EXPECT_EQ(base_->VideoFrequencyKhz(), 1400000);
    EXPECT_EQ(base_->VideoPassword(), "123456");
    EXPECT_EQ(port_->Ask("VL_GET_FREQ\n"), "FREQ:1400000\r\n");
}

TEST_F(BaseStationTest, BindingEndsOnlyAfterTheDelay) {
    base_->SetBindingDelay(Ms(400));
    EXPECT_EQ(port_->Ask("OFF_WORK"), "OFF_WORK:OK\r\n");
    // Taken before the command is sent, so the time measured here cannot be shorter than the
    // device's own wait and the 400 ms check below holds on a slow machine too.
    const auto start = std::chrono::steady_clock::now();
    port_->Ask("PRG_ABN:03");
    EXPECT_EQ(port_->Ask("GET_STATE"), "MST_PRG_ABN\r\n");
    std::string reply = port_->Ask("GET_PRG_ABN");
    EXPECT_EQ(reply.find("END,OK"), std::string::npos);
    // Polls every 20 ms and gives up after 3 s, so a binding that never ends fails the test
    // instead of hanging it.
    while (reply.find("END,OK") == std::string::npos &&
           std::chrono::steady_clock::now() - start < Ms(3000)) {
        std::this_thread::sleep_for(Ms(20));
        reply = port_->Ask("GET_PRG_ABN");
    }
    EXPECT_NE(reply.find("END,OK"), std::string::npos);
    EXPECT_GE(std::chrono::steady_clock::now() - start, Ms(400));
    EXPECT_EQ(base_->BoundSubscriber(), 3);
    // Finishing the binding does not by itself show that the state has been left; after this
    // command the station is back in the off state it had before.
    port_->Ask("END_PRG_ABN");
    EXPECT_EQ(port_->Ask("GET_STATE"), "MST_OFF\r\n");
}

TEST_F(BaseStationTest, CallsTheSubscriberBeforeTheLinkIsUp) {
    base_->SetCallDuration(Ms(300));
    port_->Ask("ON_WORK");
    EXPECT_EQ(port_->Ask("GET_STATE"), "MST_CALL_AB\r\n");
    // Compares only the 15 characters up to the second space, which hold the two counts. This and
    // the state check above must be done within the 300 ms call.
    EXPECT_EQ(port_->Ask("GET_QVOL_PACK").substr(0, 15), "TRx:251 Rx:251 ");
    // The call began before this pause, so 350 ms is sure to outlast its 300 ms.
    std::this_thread::sleep_for(Ms(350));
    EXPECT_EQ(port_->Ask("GET_STATE"), "MST_ON\r\n");
}

TEST_F(BaseStationTest, StateWordsSetFromTests) {
    for (const char* word : {"MST_CALL_AB", "MST_ERR_CRC", "MST_NOT_TUN", "MST_HIGH_VOLT"}) {
        base_->SetStateWord(word);
        EXPECT_EQ(port_->Ask("GET_STATE"), std::string(word) + "\r\n");
    }
}

TEST_F(BaseStationTest, CorruptedReadbackDiffersInOneChannelOnly) {
    sim::ChannelRow row{};
    // Every channel gets its own number, 19000 to 19063, so a shifted or swapped channel would
    // show as well as a changed one.
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<std::uint16_t>(19000 + i);
    base_->SetChannelRow(7, row);
    base_->SetReadbackCorruption(7, 5);
    port_->Write("GET_WORK:\x07");
    // Five header bytes, 64 channels of two bytes and the line end: 135 bytes. The next check is
    // fatal because the loop indexes into the reply.
    const std::string reply = port_->ReadBytes(5 + 128 + 2);
    ASSERT_EQ(reply.size(), 135u);
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Channels are sent high byte first: 0x4A and 0x38 give 19000. Without the casts to
        // unsigned char, a byte of 0x80 or more could turn negative and spoil the upper half.
        const auto value =
            static_cast<std::uint16_t>(static_cast<unsigned char>(reply[5 + 2 * i]) << 8 |
                                       static_cast<unsigned char>(reply[6 + 2 * i]));
        // Passes when a channel matches and is not number 5, or differs and is number 5.
        EXPECT_EQ(value == row[i], i != 5) << i;
    }
    EXPECT_EQ(base_->ChannelRowAt(7), row); // the stored table is untouched
}

TEST_F(BaseStationTest, RepliesComeAtOnce) {
    // Complete commands are answered without waiting for the idle gap.
    base_->SetIdleGap(Ms(500));
    for (const char* command : {"GET_TYPE", "GET_STATE", "GET_QVOL_PACK", "GET_TELEMETRY_BASE"}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(port_->Ask(command).empty());
        EXPECT_LT(std::chrono::steady_clock::now() - start, Ms(250)) << command;
    }
}

} // namespace
} // namespace simtest
