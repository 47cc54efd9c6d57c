/*
 * Checks the exact text and bytes of the commands built by the orv functions, and the decoding of
 * binary replies. Text commands are compared through tables of built and expected strings, which
 * also fix what becomes of unusual arguments: an empty string, a default, an odd-looking number or
 * an exception, depending on the command. The binary tests share one sample row of channels: it is
 * packed, its bytes are compared with fixed positions, and the same packed bytes are wrapped as a
 * reply and decoded again. Since that round trip alone would miss an error made the same way in
 * both directions, the layout test has to hold as well.
 */
#include "protocol/Commands.h"
#include "protocol/TablePackets.h"
#include "protocol/TextHelpers.h"

#include "common/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The command is built while the table is being filled, so a builder that throws ends the test
// before any row is compared.
struct Known {
    std::string built;
    const char* expected;
};

// Goes on after a mismatch, so one run reports every wrong row. The failure shows both strings but
// points at this helper, not at the table.
void ExpectAll(const std::vector<Known>& cases) {
    for (const Known& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

// The rate is chosen by an index from 1 to 3, and the neighbours 0 and 4 give an empty string
// instead of a command. Subscriber numbers are padded to two digits, while power, antenna and LED
// values are written as they are.
TEST(CommandsTest, BaseStationCommandsHaveTheirWireForm) {
    ExpectAll({
        {orv::SetPowMst(7), "SET_POW_MST:7"},
        {orv::SetPowMst(0), "SET_POW_MST:0"},
        {orv::SetPowAbn(3), "SET_POW_ABN:3"},
        {orv::SetRate(1), "SET_RATE:142"},
        {orv::SetRate(2), "SET_RATE:95"},
        {orv::SetRate(3), "SET_RATE:56"},
        {orv::SetRate(0), ""},
        {orv::SetRate(4), ""},
        {orv::SetNumAbn(1), "SET_NUM_ABN:01"},
        {orv::SetNumAbn(8), "SET_NUM_ABN:08"},
        {orv::SetAnt(1), "SET_ANT:1"},
        {orv::SetAnt(2), "SET_ANT:2"},
        {orv::StateLed(0), "STATE_LED:0"},
        {orv::StateLed(1), "STATE_LED:1"},
        {orv::PrgAbn(1), "PRG_ABN:01"},
        {orv::PrgAbn(3), "PRG_ABN:03"},
        {orv::VideoPassword("123456"), "VL_PASW:123456"},
    });
}

// The argument is a list index, not a speed. Index 3 is expected with the extra zero, so writing
// 57600 there would break this test; indexes beyond either end of the list give an empty string.
TEST(CommandsTest, UartSpeedSendsTheDevicesFormOf57600) {
    ExpectAll({
        {orv::SetUs(0), "SET_US:9600"},
        {orv::SetUs(1), "SET_US:19200"},
        {orv::SetUs(2), "SET_US:38400"},
        {orv::SetUs(3), "SET_US:576000"},
        {orv::SetUs(4), "SET_US:115200"},
        {orv::SetUs(-1), ""},
        {orv::SetUs(5), ""},
    });
}

// From 11 to 99 a single 0 is put before the typed text, whatever its length, so 050 becomes 0050.
// From 101 to 149 the text goes out unchanged. The other numbers tried here, 100 between the two
// ranges included, give the default.
TEST(CommandsTest, SkpFollowsTheTypedTextWithinItsRanges) {
    ExpectAll({
        {orv::SetSkp("11"), "SET_SKP:011"},
        {orv::SetSkp("50"), "SET_SKP:050"},
        {orv::SetSkp("99"), "SET_SKP:099"},
        {orv::SetSkp("050"), "SET_SKP:0050"}, // typed text is kept as typed
        {orv::SetSkp(" 12"), "SET_SKP:0 12"},
        {orv::SetSkp("100"), "SET_SKP:050"},
        {orv::SetSkp("101"), "SET_SKP:101"},
        {orv::SetSkp("149"), "SET_SKP:149"},
        {orv::SetSkp("150"), "SET_SKP:050"},
        {orv::SetSkp("10"), "SET_SKP:050"},
        {orv::SetSkp("0"), "SET_SKP:050"},
        {orv::SetSkp("-20"), "SET_SKP:050"},
    });
    EXPECT_EQ(orv::kSetSkpDefault, "SET_SKP:050");
    // Text that is no number raises an exception; only numbers out of range fall back to the
    // default.
    EXPECT_THROW(orv::SetSkp("abc"), orv::ConversionError);
    EXPECT_THROW(orv::SetSkp(""), orv::ConversionError);
}

// The number is padded with zeros and treated as unsigned, so the top value comes out as FFFFFFFF
// and not as a negative number.
TEST(CommandsTest, LineIdIsEightUpperCaseHexDigits) {
    ExpectAll({
        {orv::SetId(1), "SET_ID:00000001"},
        {orv::SetId(0), "SET_ID:00000000"},
        {orv::SetId(0x00ABCDEF), "SET_ID:00ABCDEF"},
        {orv::SetId(0x1C1D1E1F), "SET_ID:1C1D1E1F"},
        {orv::SetId(2147483647u), "SET_ID:7FFFFFFF"},
        {orv::SetId(0xFFFFFFFFu), "SET_ID:FFFFFFFF"},
    });
}

TEST(CommandsTest, VideoDeltaGainOfEveryLevelListItem) {
    const char* const expected[] = {"000", "012", "024", "036", "048", "060",
                                    "072", "084", "096", "108", "120"};
    // Item i stands for level -3 * i and the code is the level times -4: at i = 3, level -9 gives
    // 036. The integer and the floating-point builder must agree on the whole list.
    for (int i = 0; i <= 10; ++i) {
        const std::string command = std::string("VL_SET_DELTA_GAIN:") + expected[i];
        EXPECT_EQ(orv::VideoDeltaGain(-3 * i), command) << "level " << -3 * i;
        // At i = 0 the floating-point argument is negative zero, which must still be written as
        // 000 without a sign.
        EXPECT_EQ(orv::VideoDeltaGainForLevel(-3.0 * i), command) << "level " << -3 * i;
    }
}

// The two builders part ways here: at -100 the integer one falls back to 000, while the other
// sends 400. Levels above zero give negative codes, and the zeros go in front of the sign, so
// level 1 becomes 00-4.
TEST(CommandsTest, VideoDeltaGainOutsideTheList) {
    ExpectAll({
        {orv::VideoDeltaGain(-99), "VL_SET_DELTA_GAIN:396"},
        {orv::VideoDeltaGain(-100), "VL_SET_DELTA_GAIN:000"}, // 400 and more
        {orv::VideoDeltaGain(-2000000000), "VL_SET_DELTA_GAIN:000"},
        {orv::VideoDeltaGain(1), "VL_SET_DELTA_GAIN:00-4"},
        {orv::VideoDeltaGainForLevel(-100), "VL_SET_DELTA_GAIN:400"},
        {orv::VideoDeltaGainForLevel(-2.6), "VL_SET_DELTA_GAIN:010"}, // 10.4 truncated
        {orv::VideoDeltaGainForLevel(0.5), "VL_SET_DELTA_GAIN:00-2"},
    });
}

// The frequency is handled as text with three zeros appended, so an empty field leaves just those
// zeros.
TEST(CommandsTest, VideoCommands) {
    ExpectAll({
        {orv::VideoFreq("1400"), "VL_SET_FREQ:1400000"},
        {orv::VideoFreq("1350"), "VL_SET_FREQ:1350000"},
        {orv::VideoFreq(""), "VL_SET_FREQ:000"},
        {orv::VideoTxGain(true), "VL_SET_TX_GAIN:1"},
        {orv::VideoTxGain(false), "VL_SET_TX_GAIN:0"},
        {orv::VideoInput(2), "VL_SET_VIN:2"},
        {orv::VideoInput(0), "VL_SET_VIN:0"},
    });
}

TEST(CommandsTest, ModulatorGainCodeAndCommand) {
    struct Case {
        double db;
        int code;
        const char* command;
    };
    // The code is four times the gain, cut towards zero: 10.3 gives 41.2 and so 41, and 24.99
    // gives 99. Limiting is left to the command, which replaces 400 by 320 but still passes 399.
    const Case cases[] = {
        {80, 320, "SET_GAIN_VL:320"},  {2, 8, "SET_GAIN_VL:008"},
        {10.3, 41, "SET_GAIN_VL:041"}, {100, 400, "SET_GAIN_VL:320"},
        {-1, -4, "SET_GAIN_VL:00-4"},  {24.99, 99, "SET_GAIN_VL:099"},
        {25, 100, "SET_GAIN_VL:100"},  {99.75, 399, "SET_GAIN_VL:399"},
        {0, 0, "SET_GAIN_VL:000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orv::GainCode(c.db), c.code) << c.db;
        EXPECT_EQ(orv::SetGainVl(orv::GainCode(c.db)), c.command) << c.db;
    }
    // Results too large for an int stop at its limits. The lowest one is written as a difference
    // because 2147483648 does not fit an int literal.
    EXPECT_EQ(orv::GainCode(1e12), 2147483647);
    EXPECT_EQ(orv::GainCode(-1e12), -2147483647 - 1);
}

TEST(CommandsTest, ModulatorSettings) {
    ExpectAll({
        {orv::WrGardInterv(3), "WR_GARDINTERV:3"},
        {orv::WrConvCodeRate(4), "WR_CONVCODERATE:4"},
        {orv::SetConstellation(2), "CONSTELLATION:2"},
        {orv::SetBandwidth("8000"), "SET_BANDWIDTH:8000"},
    });
}

TEST(CommandsTest, DemodulatorSettingsWriteTheFrequencyWithADot) {
    // Commas separate the fields of this command, so a decimal comma in the frequency would split
    // it in two. The output must be the same under both user settings, and the typed 445,5 must be
    // readable under both.
    for (const char separator : {'.', ','}) {
        const test::ScopedDecimalSeparator scope(separator);
        ExpectAll({
            {orv::Atsr(445 * 1000.0, "8000", 0), "ATSR445000,8000,0,0_"},
            {orv::Atsr(445.25 * 1000, "8000", 1), "ATSR445250,8000,0,1_"},
            {orv::Atsr(orv::ParseDecimal(std::string_view("445,5")) * 1000, "8000", 0),
             "ATSR445500,8000,0,0_"},
            {orv::Atsr(445250.5, "7000", 1), "ATSR445250.5,7000,0,1_"},
            {orv::Atsr(445000, "", 0), "ATSR445000,,0,0_"},
        });
    }
    EXPECT_EQ(orv::Atsp("123456"), "ATSP123456,123456_");
}

// ---- Binary channel-table transfers ----

TEST(ChannelNumberTest, TruncatesOnTheTenKilohertzGrid) {
    struct Case {
        double mhz;
        int channel;
    };
    // The results fit (mhz - 280) * 100, cut to a whole number and kept to 16 bits. 700.01 falls
    // just short of 42001 in floating point and gives 42000, so rounding here would change the
    // channel. Past the ends the number wraps: 279.98 gives 65535 and 935.36 gives 0.
    const Case cases[] = {{470.0, 19000},  {700.0, 42000},  {700.01, 42000}, {470.01, 19000},
                          {433.05, 15305}, {434.79, 15479}, {280.0, 0},      {935.35, 65535},
                          {280.015, 1},    {279.98, 65535}, {935.36, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(orv::ChannelNumber(c.mhz), c.channel) << c.mhz;
    EXPECT_EQ(orv::ChannelNumber(1e300), 0);
}

// The step of 257 is 0x0101, so high and low bytes both change from one channel to the next, and
// swapped or shifted bytes show up. The last channel is set to 0xFFFF to mark the end of the row.
orv::ChannelRow SampleRow() {
    orv::ChannelRow row{};
    for (int c = 0; c < orv::kChannelsPerRow; ++c)
        row[static_cast<size_t>(c)] = static_cast<std::uint16_t>(19000 + 257 * c);
    row[0] = orv::ChannelNumber(470.0);
    row[63] = 0xFFFF;
    return row;
}

// Nine characters of text, one byte at index 9, then 64 channels of two bytes, high byte first.
// 19000 is 0x4A38, hence 0x4A before 0x38; channel 63 starts at 10 + 2 * 63 = 136.
TEST(TablePacketTest, ServicePacketLayout) {
    const orv::TablePacket packet = orv::ServiceTablePacket(SampleRow());
    EXPECT_EQ(std::string(packet.begin(), packet.begin() + 9), "SET_SERV:");
    EXPECT_EQ(packet[9], 0x30);
    EXPECT_EQ(packet[10], 0x4A);
    EXPECT_EQ(packet[11], 0x38);
    EXPECT_EQ(packet[12], (19000 + 257) >> 8);
    EXPECT_EQ(packet[13], (19000 + 257) & 0xFF);
    EXPECT_EQ(packet[136], 0xFF);
    EXPECT_EQ(packet[137], 0xFF);
}

TEST(TablePacketTest, WorkingPacketCarriesTheRowAsABinaryByte) {
    const orv::ChannelRow row = SampleRow();
    for (const int k : {0, 9, 15}) {
        const orv::TablePacket packet = orv::WorkingTablePacket(k, row);
        EXPECT_EQ(std::string(packet.begin(), packet.begin() + 9), "SET_WORK:");
        // The row number is stored as its value, not as a digit, so row 9 is the byte 9. From byte
        // 10 on the packet equals the service one.
        EXPECT_EQ(packet[9], k);
        EXPECT_TRUE(std::equal(packet.begin() + 10, packet.end(),
                               orv::ServiceTablePacket(row).begin() + 10));
    }
}

TEST(TablePacketTest, ReadRequests) {
    const auto service = orv::ServiceReadRequest();
    EXPECT_EQ(std::string(service.begin(), service.end()), "GET_SERV:");
    const auto working = orv::WorkingReadRequest(15);
    // The length is given explicitly because the request ends in a binary byte. For the levels
    // request that byte is zero, and without the length the expected string would stop before it.
    EXPECT_EQ(std::string(working.begin(), working.end()), std::string("GET_WORK:\x0F", 10));
    const auto levels = orv::ChannelLevelsRequest();
    EXPECT_EQ(std::string(levels.begin(), levels.end()), std::string("GET_RSSI:\0", 10));
}

// A reply as the base sends it: skipped header bytes, then the row high byte first.
std::vector<std::uint8_t> ReadbackReply(size_t skipped, const orv::ChannelRow& row) {
    // Only the bytes from index 10 on are taken, as the reply has a header of its own. The line
    // end added after the row must not disturb the decoders.
    const orv::TablePacket packet = orv::ServiceTablePacket(row);
    std::vector<std::uint8_t> reply(skipped, 'x');
    reply.insert(reply.end(), packet.begin() + 10, packet.end());
    reply.push_back('\r');
    reply.push_back('\n');
    return reply;
}

TEST(TablePacketTest, ReadbacksDecodeWhatWasWritten) {
    const orv::ChannelRow row = SampleRow();
    // The service reply has 4 bytes before the row and the working reply 5. With one byte too few
    // the working decoder starts in the middle of a channel and pairs the wrong bytes, which the
    // last check relies on.
    EXPECT_EQ(orv::DecodeServiceReadback(ReadbackReply(4, row)), row);
    EXPECT_EQ(orv::DecodeWorkingReadback(ReadbackReply(5, row)), row);
    EXPECT_NE(orv::DecodeWorkingReadback(ReadbackReply(4, row)), row);
}

TEST(TablePacketTest, MissingReplyBytesReadAsZero) {
    const orv::ChannelRow row = SampleRow();
    std::vector<std::uint8_t> reply = ReadbackReply(5, row);
    reply.resize(5 + 2 * 3 + 1); // three whole channels and the high byte of the fourth
    const orv::ChannelRow decoded = orv::DecodeWorkingReadback(reply);
    EXPECT_EQ(decoded[0], row[0]);
    EXPECT_EQ(decoded[2], row[2]);
    // The fourth channel is 19771, or 0x4D3B; with its low byte cut off it reads as 0x4D00.
    EXPECT_EQ(decoded[3], row[3] & 0xFF00);
    EXPECT_EQ(decoded[4], 0);
    EXPECT_EQ(decoded[63], 0);
    EXPECT_EQ(orv::DecodeServiceReadback({}), orv::ChannelRow{});
    // Shorter than the header itself, so no byte of the row is there and the whole row is zero.
    const std::uint8_t two[] = {'O', 'K'};
    EXPECT_EQ(orv::DecodeServiceReadback(two), orv::ChannelRow{});
}

TEST(TablePacketTest, ChannelLevelsSplitIntoTwoSeries) {
    // Nine header bytes come first, then the two levels of each channel side by side. The series
    // get different values, so mixing them up would show: channel 63 has 64 in the first and 200 +
    // 31 = 231 in the second.
    std::vector<std::uint8_t> reply(9, 'h');
    for (int c = 0; c < orv::kChannelsPerRow; ++c) {
        reply.push_back(static_cast<std::uint8_t>(c + 1));
        reply.push_back(static_cast<std::uint8_t>(200 + c / 2));
    }
    const orv::ChannelLevelSeries levels = orv::DecodeChannelLevels(reply);
    EXPECT_EQ(levels.first[0], 1);
    EXPECT_EQ(levels.first[63], 64);
    EXPECT_EQ(levels.second[0], 200);
    EXPECT_EQ(levels.second[63], 231);
    reply.resize(10); // only the first level of the first pair
    const orv::ChannelLevelSeries shortLevels = orv::DecodeChannelLevels(reply);
    EXPECT_EQ(shortLevels.first[0], 1);
    EXPECT_EQ(shortLevels.second[0], 0);
    EXPECT_EQ(shortLevels.first[1], 0);
}

} // namespace
