// The password's command forms are masked wherever they turn up, whatever command a line
// arrived under, without the console knowing the password.

#include "link/PasswordMask.h"
#include "link/ExchangeLog.h"
#include "link/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordMask, DigitsOfEveryCommandFormShowAsAsterisks) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"VL_PASW:123456 OK\r\n", "VL_PASW:****** OK\r\n"},
        {"VL_PASW:123456\n", "VL_PASW:******\n"},
        {"ATSP123456,123456_", "ATSP******,******_"},
        {"ATSP654321,654321 OK\r\n", "ATSP******,****** OK\r\n"},
        // A late echo taken as another command's reply.
        {"RATE:95 VL_PASW:123456 OK", "RATE:95 VL_PASW:****** OK"},
        {"OFF_WORK:OK\r\nVL_PASW:000000 OK\r\n", "OFF_WORK:OK\r\nVL_PASW:****** OK\r\n"},
        // Cut short at a line limit: the first digits are all there is.
        {"MST_ON VL_PASW:12", "MST_ON VL_PASW:**"},
        {"ATSP123456,12", "ATSP******,**"},
        {"ATSP1", "ATSP*"},
        // Twice in one line.
        {"VL_PASW:111111 VL_PASW:222222", "VL_PASW:****** VL_PASW:******"},
        // Not a password: left alone.
        {"VL_PASW: OK", "VL_PASW: OK"},
        {"VL_PASW", "VL_PASW"},
        {"ATSP,", "ATSP,"},
        {"ATSR445000,8000,0,0_", "ATSR445000,8000,0,0_"},
        {"MST POW:5\r\n", "MST POW:5\r\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orv::MaskPasswords(std::string(c.text)), c.shown) << c.text;
        EXPECT_EQ(orv::MaskPasswords(QString::fromLatin1(c.text)), QString::fromLatin1(c.shown))
            << c.text;
    }
}

TEST(PasswordMask, LogLinesAndConversionMessagesNeverHoldIt) {
    orv::ExchangeLog log;
    log.AppendLogLine(std::string_view("VL_PASW:123456 OK\r\n"));
    log.AppendLogLine(QStringLiteral("ATSP123456,123456_\n"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "VL_PASW:****** OK\r\n");
    EXPECT_EQ(log.Lines()[1].text, "ATSP******,******_\n");

    try {
        orv::TextToInt(std::string_view("VL_PASW:123"));
        FAIL() << "not a number";
    } catch (const orv::ConversionError& error) {
        EXPECT_STREQ(error.what(), "'VL_PASW:***' is not a valid integer value");
    }
}

} // namespace
