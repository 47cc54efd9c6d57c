// The password's command forms are masked wherever they turn up, whatever command a line
// arrived under, without the console knowing the password.

#include "protocol/PasswordMask.h"
#include "journal/ExchangeLog.h"
#include "protocol/TextHelpers.h"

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

// A command typed by hand, or echoed by a device, in whatever case and with whatever separator.
TEST(PasswordMask, CommandNamesInAnyCaseBehindAnySeparator) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"vl_pasw:482913", "vl_pasw:******"},
        {"VL_PASW: 482913", "VL_PASW: ******"},
        {"VL_PASW:\t482913", "VL_PASW:\t******"},
        {"VL_PASW:\\t482913", "VL_PASW:\\t******"}, // as the log escapes a tab
        {"VL_PASW:\\x0b482913", "VL_PASW:\\x0b******"},
        {"VL_PASW=482913", "VL_PASW=******"},
        {"Vl_PaSw : = 482913", "Vl_PaSw : = ******"},
        {"ATSP 482913,482913", "ATSP ******,******"},
        {"atsp482913, 482913_", "atsp******, ******_"},
        {"AtSp 482913\t482913_", "AtSp ******\t******_"},
        // The base's echo of the password command.
        {"PASW 482913 OK\r\n", "PASW ****** OK\r\n"},
        {"pasw:482913", "pasw:******"},
        // A letter or a line break ends the form: what follows is another text.
        {"PASW OK 482913", "PASW OK 482913"},
        {"VL_PASW:\r\n482913", "VL_PASW:\r\n482913"},
        {"ATSP_OK 12", "ATSP_OK 12"},
        {"PASW 482913 OK 77", "PASW ****** OK 77"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orv::MaskPasswords(std::string(c.text)), c.shown) << c.text;
        EXPECT_EQ(orv::MaskPasswords(QString::fromLatin1(c.text)), QString::fromLatin1(c.shown))
            << c.text;
    }
}

TEST(PasswordMask, PasswordsInACommandAreTheDigitGroupsBehindItsName) {
    using List = std::vector<std::string>;
    EXPECT_EQ(orv::PasswordsIn("VL_PASW:482913\n"), List{"482913"});
    EXPECT_EQ(orv::PasswordsIn("atsp 482913,135790_\n"), (List{"482913", "135790"}));
    EXPECT_EQ(orv::PasswordsIn("SET_SKP:25\n"), List{});
}

// A device may echo the password in a form of its own ("SP 482913 OK"): the digits the
// operator typed are masked wherever they appear while the exchange runs and a few seconds
// after, then forgotten.
TEST(PasswordMask, TheTypedPasswordIsMaskedInEveryFormWhileHeldAndForAFewSecondsAfter) {
    const std::string echo = "SP 482913 OK\r\n";
    EXPECT_EQ(orv::MaskPasswords(echo), echo) << "nothing held: not a command form";
    {
        const orv::HeldPassword held("482913");
        const orv::HeldPassword tooShort("77");
        EXPECT_EQ(orv::MaskPasswords(echo), "SP ****** OK\r\n");
        EXPECT_EQ(orv::MaskPasswords(QStringLiteral("Відповідь: 482913482913")),
                  QStringLiteral("Відповідь: ************"));
        EXPECT_EQ(orv::MaskPasswords(std::string("RATE:77")), "RATE:77");
    }
    // A late echo, taken as the next command's reply.
    EXPECT_EQ(orv::MaskPasswords(echo), "SP ****** OK\r\n");
    orv::ForgetReleasedPasswords();
    EXPECT_EQ(orv::MaskPasswords(echo), echo);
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
