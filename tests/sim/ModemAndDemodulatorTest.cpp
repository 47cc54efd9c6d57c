// The subscriber modem's and the demodulator's settings, read back as the console reads them.
#include <gtest/gtest.h>

#include "SimFixture.h"

namespace simtest {
namespace {

// Writes settings to the subscriber modem on port 2 and the demodulator on port 3, then reads them
// back through the same ports. The modem is checked with setter and getter pairs, the demodulator
// with one combined settings command and a password command. In both, the final reads come after
// refused commands, to show that those changed nothing.
class ModemAndDemodulatorTest : public SimFixture {};

TEST_F(ModemAndDemodulatorTest, SubscriberSettersChangeTheGetters) {
    auto port = Open(2);
    // These are the starting values, so they must be read before the writes below change some of
    // them.
    const std::vector<std::pair<std::string, std::string>> reads = {
        {"GET_TYPE\n", "FR_HOPP_SLAVE\r\n"},
        {"GET_US:", "SLV:115200\r\n"},
        {"GET_VERS", "Vers:004\r\n"},
        {"GET_SER_NUMB", "NUM:0004321\r\n"},
        {"GET_GAIN_VL", "GAIN:320\r\n"},
        {"GET_GARDINTERV", "GARDINTERV:0\r\n"},
        {"GET_CONVCODERATE", "CONVCODERATE:1\r\n"},
        {"GET_CONSTELLATION", "CONSTELLATION:2\r\n"},
        {"GET_BANDWIDTH", "BANDWIDTH:8000\r\n"},
    };
    for (const auto& [command, reply] : reads)
        EXPECT_EQ(port->Ask(command), reply) << command;

    // The reply need not repeat the argument: SET_US:576000 is read back as 57600.
    const std::vector<std::tuple<std::string, std::string, std::string>> writes = {
        {"SET_GAIN_VL:321", "GET_GAIN_VL", "GAIN:321\r\n"},
        {"WR_GARDINTERV:3", "GET_GARDINTERV", "GARDINTERV:3\r\n"},
        {"WR_CONVCODERATE:4", "GET_CONVCODERATE", "CONVCODERATE:4\r\n"},
        {"CONSTELLATION:0", "GET_CONSTELLATION", "CONSTELLATION:0\r\n"},
        {"SET_BANDWIDTH:2000", "GET_BANDWIDTH", "BANDWIDTH:2000\r\n"},
        {"SET_US:576000", "GET_US:", "SLV:57600\r\n"},
    };
    for (const auto& [set, get, reply] : writes) {
        EXPECT_EQ(port->Ask(set), "OK\r\n") << set;
        EXPECT_EQ(port->Ask(get), reply) << set;
    }
    // The first two are one above the highest values used here, 3 for WR_GARDINTERV and 2 for
    // CONSTELLATION.
    for (const char* refused : {"WR_GARDINTERV:4", "CONSTELLATION:3", "SET_BANDWIDTH:8001"})
        EXPECT_EQ(port->Ask(refused), "ERR\r\n") << refused;
    EXPECT_EQ(port->Ask("VL_APPLY_SETT"), "OK\r\n");
    EXPECT_EQ(subscriber_->AppliedCount(), 1);
    // The refused 8001 did not replace the 2000 that was written before it.
    EXPECT_EQ(subscriber_->Bandwidth(), "2000");
}

TEST_F(ModemAndDemodulatorTest, DemodulatorSettingsAndPassword) {
    auto port = Open(3);
    EXPECT_NE(port->Ask("ATDR_").find("ATDRSHD1"), std::string::npos);
    EXPECT_EQ(port->Ask("ATGR_"), "ATGR445000,8000,0,aes:0,cvbs:1 OK\r\n");
    EXPECT_EQ(port->Ask("ATGIP_"), "ATGIP192.168.1.10 OK\r\n");

    // The first row is the only settings command that is accepted, so the final ATGR_ must show
    // its values despite the refused ones after it. A password must be given twice, the same both
    // times, and five digits are too few.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ATSR445500.5,6000,0,0_", "ATSR OK\r\n"}, {"ATSR445000,8000,1,0_", "ATSR ERR\r\n"},
        {"ATSR445000,8000,0,2_", "ATSR ERR\r\n"},  {"ATSRabc,8000,0,0_", "ATSR ERR\r\n"},
        {"ATSP123456,123456_", "ATSP OK\r\n"},     {"ATSP123456,654321_", "ATSP ERR\r\n"},
        {"ATSP12345,12345_", "ATSP ERR\r\n"},      {"ATXX_", "ERR\r\n"},
    };
    for (const auto& [command, reply] : cases)
        EXPECT_EQ(port->Ask(command), reply) << command;
    // The fourth number of the accepted command appears as cvbs, which has gone from 1 to 0.
    EXPECT_EQ(port->Ask("ATGR_"), "ATGR445500.5,6000,0,aes:0,cvbs:0 OK\r\n");
    EXPECT_EQ(demodulator_->Password(), "123456");
}

} // namespace
} // namespace simtest
