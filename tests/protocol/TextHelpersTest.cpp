/*
 * Pins down the text helpers: one-based searching and cutting, strict integer and lenient decimal
 * parsing, number formatting, rounding, the Windows-1251 conversion and the escaping of control
 * bytes. The decimal tests run once with a dot and once with a comma as the separator in force.
 * The Windows-1251 tables are compared with Qt's own codec. Escaping is checked directly and again
 * through the message of a ConversionError.
 */
#include "protocol/TextHelpers.h"

#include "common/DecimalSeparator.h"
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <string>

namespace {

using orv::ConversionError;

using DecimalSeparatorTest = test::SeparatorTest;
using test::SeparatorName;

TEST(SubTextTest, ClampsStartAndCountLikeEveryFieldCut) {
    struct Case {
        int start;
        int count;
        const char* expected;
    };
    // Positions count from 1. A start below 1 is moved to 1 and the count stays as given, so -5
    // with 2 still gives two characters. With the largest int as count, adding it to the start
    // would overflow, so the cut has to be limited another way.
    const Case cases[] = {
        {0, 2, "ab"},
        {-5, 2, "ab"},
        {1, 6, "abcdef"},
        {7, 1, ""},
        {6, 1, "f"},
        {5, 9, "ef"},
        {3, 0, ""},
        {3, -1, ""},
        {100, 5, ""},
        {2, 3, "bcd"},
        {1, 2147483647, "abcdef"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orv::SubText("abcdef", c.start, c.count), c.expected)
            << "start " << c.start << " count " << c.count;
    EXPECT_EQ(orv::SubText("", 0, 3), "");
}

TEST(TextPosTest, FirstOccurrenceCaseSensitiveOneBased) {
    EXPECT_EQ(orv::TextPos("ab", "xxabyyab"), 3);
    EXPECT_EQ(orv::TextPos("AB", "xxabyyab"), 0);
    EXPECT_EQ(orv::TextPos("x", "x"), 1);
    EXPECT_EQ(orv::TextPos("longer", "long"), 0);
    // An empty search text gives 0, the same answer as not found.
    EXPECT_EQ(orv::TextPos("", "text"), 0);
    // Markers after a NUL byte are still found: replies are byte strings.
    EXPECT_EQ(orv::TextPos("OK", std::string_view("\0\0OK", 4)), 3);
}

TEST(TextToIntTest, AcceptsSignedDecimalAfterBlanks) {
    struct Case {
        const char* text;
        int value;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {{"42", 42},
                          {" 42", 42},
                          {"   7", 7},
                          {"-12", -12},
                          {"+5", 5},
                          {"007", 7},
                          {"0", 0},
                          {"-0", 0},
                          {" -3", -3},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1}};
    for (const Case& c : cases)
        EXPECT_EQ(orv::TextToInt(std::string_view(c.text)), c.value) << c.text;
}

TEST(TextToIntTest, AnythingElseIsAConversionError) {
    // Blanks may lead but not follow, and a trailing carriage return is refused too, so a field
    // cut too wide shows up as an error. One past the largest int is refused and does not wrap.
    const char* const texts[] = {"42\r", "42 ",  "",    " ",   "-",   "+",          "+-5", "--5",
                                 "4 2",  "0x1F", "1e3", "1.0", "abc", "2147483648", "5\n"};
    for (const char* text : texts)
        EXPECT_THROW(orv::TextToInt(std::string_view(text)), ConversionError) << text;
    EXPECT_THROW(orv::TextToInt(std::string_view("4\0", 2)), ConversionError);
}

TEST_P(DecimalSeparatorTest, ParseDecimalTakesEitherSeparator) {
    EXPECT_DOUBLE_EQ(orv::ParseDecimal(std::string_view("1350.5")), 1350.5);
    EXPECT_DOUBLE_EQ(orv::ParseDecimal(std::string_view("1350,5")), 1350.5);
    EXPECT_DOUBLE_EQ(orv::ParseDecimal(std::string_view("-0,25")), -0.25);
    EXPECT_DOUBLE_EQ(orv::ParseDecimal(std::string_view("445")), 445.0);
    EXPECT_DOUBLE_EQ(orv::ParseDecimal(std::string_view(" 12.5 ")), 12.5);
    // Empty text and a lone minus read as 0, unlike in TextToInt. A single blank is still an
    // error, as the rejection test shows, although blanks around a number are accepted.
    EXPECT_EQ(orv::ParseDecimal(std::string_view("")), 0.0);
    EXPECT_EQ(orv::ParseDecimal(std::string_view("-")), 0.0);
}

TEST_P(DecimalSeparatorTest, ParseDecimalKeepsTenFractionalDigitsOfTheOtherSeparator) {
    // Picks the separator that is not in force, since the limit of ten digits is tested for that
    // one. The four digits dropped change the value by about 1e-12, far more than EXPECT_DOUBLE_EQ
    // tolerates, so keeping them would fail.
    const char other = GetParam() == ',' ? '.' : ',';
    const std::string fourteen = std::string("1") + other + "12345678901234";
    EXPECT_DOUBLE_EQ(orv::ParseDecimal(fourteen), 1.1234567890);
}

TEST_P(DecimalSeparatorTest, ParseDecimalRejectsWhatIsNotANumber) {
    const char* const texts[] = {"abc", "12a", "1.2.3", "1,2,3", "--1", ".", " ", "1e", "\r"};
    for (const char* text : texts)
        EXPECT_THROW(orv::ParseDecimal(std::string_view(text)), ConversionError) << text;
}

TEST_P(DecimalSeparatorTest, FormatRealUsesTheSeparatorAndDropsZeros) {
    EXPECT_EQ(orv::FormatReal(470.0), "470");
    EXPECT_EQ(orv::FormatReal(12.4), Local("12.4"));
    EXPECT_EQ(orv::FormatReal(80.25), Local("80.25"));
    EXPECT_EQ(orv::FormatReal(445000000.0), "445000000");
    EXPECT_EQ(orv::FormatReal(445000000.0 * 0.000001), "445");
    EXPECT_EQ(orv::FormatReal(124 * 0.1), Local("12.4"));
    EXPECT_EQ(orv::FormatReal(0.0), "0");
    EXPECT_EQ(orv::FormatReal(-1.5), Local("-1.5"));
    // The exponent form starts at 1e15 and 0.00001, without a plus sign or padding, while 0.0001
    // is still written out.
    EXPECT_EQ(orv::FormatReal(1e15), "1E15");
    EXPECT_EQ(orv::FormatReal(0.00001), "1E-5");
    EXPECT_EQ(orv::FormatReal(0.0001), Local("0.0001"));
}

TEST_P(DecimalSeparatorTest, FormatDecimalDotAlwaysUsesADot) {
    EXPECT_EQ(orv::FormatDecimalDot(12.4), "12.4");
    EXPECT_EQ(orv::FormatDecimalDot(445250.0), "445250");
    EXPECT_EQ(orv::FormatDecimalDot(445.5 * 1000), "445500");
    EXPECT_EQ(orv::FormatDecimalDot(445250.5), "445250.5");
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, DecimalSeparatorTest, ::testing::Values('.', ','),
                         SeparatorName);

TEST(RoundToDecimalsTest, HalvesAwayFromZero) {
    struct Case {
        double x;
        int n;
        double expected;
    };
    // 1.125, 2.5 and 26.125 are exact in binary, so they are true halves; rounding to even would
    // give 1.12 for the first. 6.0345 must be rounded in one step: going through 6.035 would end
    // at 6.04.
    const Case cases[] = {{1.125, 2, 1.13}, {-1.125, 2, -1.13}, {2.5, 0, 3.0},
                          {-2.5, 0, -3.0},  {2.4, 0, 2.0},      {6.0345, 2, 6.03},
                          {0.0, 2, 0.0},    {31.666, 2, 31.67}, {26.125, 2, 26.13}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(orv::RoundToDecimals(c.x, c.n), c.expected) << c.x << " to " << c.n;
}

TEST(Cp1251Test, UkrainianTextRoundTrips) {
    const QString text = QStringLiteral("Базова станція підключена. Ґанок, Євген, Їжак, №5 «ok»");
    const std::string bytes = orv::ToCp1251(text);
    // Each character here is one UTF-16 unit and must become exactly one byte. The cast below is
    // needed because plain char may be signed, which would make 0xC1 negative.
    EXPECT_EQ(bytes.size(), static_cast<size_t>(text.size()));
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC1); // "Б"
    EXPECT_EQ(orv::FromCp1251(bytes), text);
}

TEST(Cp1251Test, EveryByteMatchesTheSystemCodecBothWays) {
    QStringDecoder decoder("windows-1251");
    QStringEncoder encoder("windows-1251");
    // Stops here if Qt offers no such codec, since there would be nothing to compare with.
    ASSERT_TRUE(decoder.isValid());
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // The length is passed because the first byte is NUL.
    const QString decoded = decoder.decode(QByteArray(all.data(), static_cast<qsizetype>(256)));
    EXPECT_EQ(orv::FromCp1251(all), decoded);
    EXPECT_EQ(orv::ToCp1251(decoded), all);
    const QByteArray encoded = encoder.encode(orv::FromCp1251(all));
    EXPECT_EQ(std::string(encoded.constData(), static_cast<size_t>(encoded.size())), all);
}

TEST(Cp1251Test, CharactersWithoutACodeBecomeQuestionMarks) {
    EXPECT_EQ(orv::ToCp1251(QStringLiteral("a\u4E2Db")), "a?b");
}

} // namespace

TEST(EscapeControlBytesTest, ControlCharactersBecomeVisibleAndLineEndsStay) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // The texts are std::string so that the first can hold a NUL, with its ten bytes counted out.
    // The literal is split before "b" because the hex escape would otherwise take it in as another
    // digit. Tabs stay as they are, like the line ends.
    const Case cases[] = {
        {std::string(":004\0 FMIN", 10), ":004\\x00 FMIN"},
        {"a\x01\x1f\x7f"
         "b",
         "a\\x01\\x1f\\x7fb"},
        {"tab\tcr\rlf\n", "tab\tcr\rlf\n"},
        {"Версія", "Версія"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orv::EscapeControlBytes(c.text), c.shown) << c.shown;
}

TEST(EscapeControlBytesTest, ConversionMessagesQuoteTheWholeText) {
    try {
        orv::TextToInt(std::string_view("4\0x", 3));
        FAIL() << "not a number";
    } catch (const orv::ConversionError& error) {
        // what() returns a C string, so an unescaped NUL would end the message right after the 4.
        EXPECT_STREQ(error.what(), "'4\\x00x' is not a valid integer value");
    }
}
