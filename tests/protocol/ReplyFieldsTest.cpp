/*
 * Feeds literal device replies to the functions that cut fields out of them and turn them into
 * numbers, indexes, state words and signal levels. A field is found from its marker's one-based
 * position, and the text cut there then goes through an integer or decimal conversion, which
 * raises ConversionError for what it cannot read. A cut alone can give empty or shifted text
 * without failing, while some comma-separated demodulator fields raise std::out_of_range. The
 * quality tests chain the steps, from reply to code text to integer to dBm. The last test runs
 * many of the field functions over malformed replies and accepts only those two exceptions.
 */
#include "protocol/ReplyFields.h"
#include "protocol/QualityFigures.h"
#include "protocol/TextHelpers.h"

#include "common/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using orv::ConversionError;

TEST(FieldRulesTest, FixedWidthAndBetweenMarkers) {
    const std::string reply = "AB:12345 CD:xy\r\n";
    // The first digit stands at position 4, and a marker that is not found counts as position 0.
    // FieldAfter adds the marker's length to the position, so an absent six-character marker still
    // yields the characters at positions 6 to 8.
    EXPECT_EQ(orv::FieldAfter(reply, "AB:", 3), "123");
    EXPECT_EQ(orv::FieldAfter(reply, "CD:", 10), "xy\r\n"); // cut at the end
    EXPECT_EQ(orv::FieldAfter(reply, "ZZZZZ:", 3), "345");  // absent: from position 6
    EXPECT_EQ(orv::FieldBetween(reply, "AB:", " CD:"), "12345");
    EXPECT_EQ(orv::FieldBetween(reply, "CD:", "AB:"), ""); // second before first
    EXPECT_EQ(orv::FieldBetween(reply, "AB:", "ZZ"), "");  // second absent
    // The carriage return is the required end mark and stays out of the text. Without it the
    // result is empty, not the rest of the reply, so a line cut short does not pass for a whole
    // value.
    EXPECT_EQ(orv::TextAfterToCr(reply, "CD:"), "xy");
    EXPECT_EQ(orv::TextAfterToCr("CD:xy", "CD:"), ""); // no carriage return
}

TEST(BaseConnectionFieldsTest, PowerLevel) {
    EXPECT_EQ(orv::PowerLevel("MST POW:5\r\n", orv::kMstPowMarker), 5);
    EXPECT_EQ(orv::PowerLevel("ABN POW:0\r\n", orv::kAbnPowMarker), 0);
    // Marker missing: the 8th character of the reply is read.
    EXPECT_EQ(orv::PowerLevel("xxxxxxx3yyyy", orv::kMstPowMarker), 3);
    // The absent marker moves the read to the 8th character, here the colon, so the conversion
    // fails. A reply with the other prefix thus raises an error instead of giving its level. In
    // the next two cases there is nothing to read, and empty text is no integer either.
    EXPECT_THROW(orv::PowerLevel("ABN POW:5\r\n", orv::kMstPowMarker), ConversionError);
    EXPECT_THROW(orv::PowerLevel("MST POW:", orv::kMstPowMarker), ConversionError);
    EXPECT_THROW(orv::PowerLevel("", orv::kMstPowMarker), ConversionError);
}

TEST(BaseConnectionFieldsTest, RateButtonInTestingOrder) {
    struct Case {
        const char* reply;
        int button;
    };
    // Rate 142 is tried before 56, so a reply holding both gives button 1 although 56 comes first
    // in the text. Button 0 means that no rate matched; the search is case-sensitive, and the 9 of
    // 95 is not enough.
    const Case cases[] = {{"RATE:142\r\n", 1},
                          {"RATE:95\r\n", 2},
                          {"RATE:56\r\n", 3},
                          {"RATE:56 RATE:142", 1},
                          {"RATE:9\r\n", 0},
                          {"rate:95", 0},
                          {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(orv::RateButton(c.reply), c.button) << c.reply;
}

TEST(BaseConnectionFieldsTest, SerialNumberAndFirmware) {
    EXPECT_EQ(orv::SerialNumber("NUM:12345678\r\n"), "12345678");
    // The cut is eight characters wide and does not stop at the line end, so a four-digit number
    // brings its carriage return and line feed along.
    EXPECT_EQ(orv::SerialNumber("NUM:1234\r\n"), "1234\r\n");
    EXPECT_EQ(orv::SerialNumber("ABCDEFGHIJKLMN"), "DEFGHIJK"); // shifted, no marker
    EXPECT_EQ(orv::SubscriberSerialNumber("NUM:1234567\r\n"), "1234567");
    EXPECT_EQ(orv::FirmwareText("Vers:004 FMIN:470000 FMAX:700000\r\n"), "004");
    EXPECT_EQ(orv::TextToInt(orv::FirmwareText("Vers:003\r\n")), 3);
    // A reply shorter than the marker gives empty text and no exception; the error comes only if
    // the text is converted to an integer.
    EXPECT_EQ(orv::FirmwareText("Ver"), "");
}

using BandTest = test::SeparatorTest;
using test::SeparatorName;

TEST_P(BandTest, BandFromTheVersionReply) {
    const std::string reply = "Vers:004 FMIN:470000 FMAX:700000\r\n";
    const orv::BandTexts texts = orv::BandKHzTexts(reply);
    // The minimum is everything between its marker and FMAX, so the blank before FMAX stays in it.
    // The decimal conversion accepts that blank, where TextToInt would refuse it. 470000 kHz then
    // becomes 470 MHz.
    EXPECT_EQ(texts.min, "470000 ");
    EXPECT_EQ(texts.max, "700000");
    const orv::Band band = orv::BandMHz(reply);
    EXPECT_DOUBLE_EQ(band.minMHz, 470.0);
    EXPECT_DOUBLE_EQ(band.maxMHz, 700.0);
    EXPECT_EQ(orv::FormatReal(band.minMHz), "470");
}

TEST_P(BandTest, BandWithDecimalsInEitherForm) {
    // One reply mixes a dot and a comma, and both must be read whichever separator is set:
    // 433050.5 kHz is 433.0505 MHz and 434790,25 kHz is 434.79025 MHz.
    const orv::Band band = orv::BandMHz("Vers:004FMIN:433050.5FMAX:434790,25\r\n");
    EXPECT_DOUBLE_EQ(band.minMHz, 433.0505);
    EXPECT_DOUBLE_EQ(band.maxMHz, 434.79025);
}

TEST_P(BandTest, BandWithMissingMarkers) {
    // No FMAX: the minimum is empty (0) and the maximum is read from position 5: not a number.
    EXPECT_EQ(orv::BandKHzTexts("Vers:004 FMIN:470000\r\n").min, "");
    // Position 5 is the colon after "Vers", so the text to convert begins with ":004" and is
    // refused.
    EXPECT_THROW(orv::BandMHz("Vers:004 FMIN:470000\r\n"), ConversionError);
    // No carriage return: the maximum is empty and reads as 0.
    const orv::Band noCr = orv::BandMHz("FMIN:470000FMAX:700000");
    EXPECT_DOUBLE_EQ(noCr.minMHz, 470.0);
    EXPECT_EQ(noCr.maxMHz, 0.0);
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, BandTest, ::testing::Values('.', ','), SeparatorName);

TEST(BaseConnectionFieldsTest, SkpUartAndTemperatureThreshold) {
    EXPECT_EQ(orv::SkpValue("MST:10\r\n"), 10);
    EXPECT_EQ(orv::SkpValue("MST:11\r\n"), 11);
    EXPECT_THROW(orv::SkpValue("MST:11"), ConversionError); // no carriage return: empty
    EXPECT_THROW(orv::SkpValue("SKP:11\r\n"), ConversionError);

    struct Case {
        const char* reply;
        const char* marker;
        int index;
    };
    // The text must equal a known speed as a whole: a trailing blank or the extra digit of 576000
    // gives -1. So does a missing carriage return, because the cut is then empty. Unlike SkpValue,
    // this raises no error, so a caller has to check for -1 before using the index.
    const Case speeds[] = {{"MST:9600\r\n", "MST:", 0},   {"MST:19200\r\n", "MST:", 1},
                           {"MST:38400\r\n", "MST:", 2},  {"SLV:57600\r\n", "SLV:", 3},
                           {"SLV:115200\r\n", "SLV:", 4}, {"SLV:57600", "SLV:", -1},
                           {"MST:9600 \r\n", "MST:", -1}, {"MST:576000\r\n", "MST:", -1}};
    for (const Case& c : speeds)
        EXPECT_EQ(orv::UartSpeedIndex(orv::TextAfterToCr(c.reply, c.marker)), c.index) << c.reply;
    EXPECT_EQ(orv::UartSpeedIndex("9600  "), -1);

    // Both 05 and 0 ask for the threshold and 70 does not. An empty reply gives false, not an
    // error.
    EXPECT_TRUE(orv::NeedsTemperThreshold("TEMPER_THRESHOLD:05\r\n"));
    EXPECT_TRUE(orv::NeedsTemperThreshold("TEMPER_THRESHOLD:0\r\n"));
    EXPECT_FALSE(orv::NeedsTemperThreshold("TEMPER_THRESHOLD:70\r\n"));
    EXPECT_FALSE(orv::NeedsTemperThreshold(""));
}

TEST(StatusPollFieldsTest, StateWordFirstInTableOrder) {
    using orv::BaseState;
    struct Case {
        const char* reply;
        BaseState state;
    };
    // With two state words in a reply, the order of the table decides and not the order in the
    // text: "MST_ON MST_OFF" is Off. Reordering the table would change such answers.
    const Case cases[] = {
        {"MST_OFF\r\n", BaseState::Off},
        {"MST_CALL_AB\r\n", BaseState::CallingSubscriber},
        {"MST_PRG_ABN\r\n", BaseState::ProgrammingSubscriber},
        {"MST_ERR_CRC\r\n", BaseState::MemoryError},
        {"MST_NOT_TUN\r\n", BaseState::NotTuned},
        {"MST_HIGH_VOLT\r\n", BaseState::HighVoltage},
        {"MST_ON\r\n", BaseState::On},
        {"MST_ON MST_OFF", BaseState::Off},
        {"MST_HIGH_VOLT MST_CALL_AB", BaseState::CallingSubscriber},
        {"mst_on", BaseState::Unknown},
        {"", BaseState::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orv::StateWord(c.reply), c.state) << c.reply;
}

// "TRx:" contains "Rx:", so a plain search for the latter would stop inside the former and read
// 91; the expected 65 holds the parser to the second one.
const std::string kQuality = "TRx:91 Rx:65 MRSSI=090 ARSSI=100 MUS 1 AUS 0\r\n";

TEST(StatusPollFieldsTest, QualityReplyWithAllSixMarkers) {
    const auto q = orv::ParseQualityReply(kQuality);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->transmitted, "91");
    EXPECT_EQ(q->received, "65");
    EXPECT_EQ(q->baseRssi, "090");
    EXPECT_EQ(q->subscriberRssi, "100");
    EXPECT_EQ(q->mus, orv::BitReport::One);
    EXPECT_EQ(q->aus, orv::BitReport::Zero);
}

TEST(StatusPollFieldsTest, QualityReplyMissingAnyMarkerIsNotUsed) {
    for (const std::string marker : {"TRx:", "Rx:", "MRSSI=", "ARSSI=", "MUS", "AUS"}) {
        std::string reply = kQuality;
        // Every occurrence has to go: for "Rx:" the one inside "TRx:" is replaced first and the
        // separate one in the next round. The loop ends because "#" contains none of the markers.
        for (size_t at = reply.find(marker); at != std::string::npos; at = reply.find(marker))
            reply.replace(at, marker.size(), "#");
        EXPECT_FALSE(orv::ParseQualityReply(reply).has_value()) << marker;
    }
}

TEST(StatusPollFieldsTest, QualityBitsAndFieldsNotCheckedFurther) {
    // The RSSI fields are cuts of three characters, so the lone 9 takes the blank and the A of the
    // next marker along, and the empty one yields " MU". Whoever converts a field must be ready
    // for ConversionError.
    const auto q = orv::ParseQualityReply("TRx:251 Rx:x MRSSI=9 ARSSI= MUS AUS 1");
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->transmitted, "251");
    EXPECT_EQ(q->received, "x");
    EXPECT_EQ(q->baseRssi, "9 A");
    EXPECT_EQ(q->subscriberRssi, " MU");
    // MUS is followed by the next marker instead of a digit, which is told apart from a reported
    // Zero.
    EXPECT_EQ(q->mus, orv::BitReport::Missing);
    EXPECT_EQ(q->aus, orv::BitReport::One);
    EXPECT_THROW(orv::TextToInt(q->received), ConversionError);
}

TEST(QualityFiguresTest, KnownAnswers) {
    // QualityDivisor turns 1, 2 and 3 into 91, 65 and 41. The percentage is cut toward zero: 20 of
    // 41 is 48.78 and gives 48, and -5 of 91 is -5.49 and gives -5.
    EXPECT_EQ(orv::StreamQualityPercent(91, orv::QualityDivisor(1)), 100);
    EXPECT_EQ(orv::StreamQualityPercent(41, orv::QualityDivisor(3)), 100);
    EXPECT_EQ(orv::StreamQualityPercent(20, orv::QualityDivisor(3)), 48);
    EXPECT_EQ(orv::StreamQualityPercent(65, orv::QualityDivisor(2)), 100);
    EXPECT_EQ(orv::StreamQualityPercent(205, 41), 499);
    EXPECT_EQ(orv::StreamQualityPercent(-5, 91), -5);
    // The result needs more than 32 bits: 2147483647 * 100 / 41 is above five billion.
    EXPECT_EQ(orv::StreamQualityPercent(2147483647, 41), 5237764992LL);
    // QualityDivisor returns 0 for an argument it has no divisor for, and that 0 must give 0
    // percent here instead of a division by zero.
    EXPECT_EQ(orv::StreamQualityPercent(50, 0), 0);
    EXPECT_EQ(orv::QualityDivisor(0), 0);
    EXPECT_EQ(orv::QualityDivisor(4), 0);
}

TEST(QualityFiguresTest, ExtendedPrecisionQuotientOverEveryCount) {
    for (const int n : {91, 65, 41}) {
        for (int w = 0; w <= 250; ++w) {
            // Integer arithmetic gives 500 for 205 and 41, but the expected answer is 499. Other
            // exact multiples of 41 come out whole, such as 164 with 400 and 246 with 600, so
            // swapping the function's calculation for a plain integer one fails at this single
            // pair.
            const long long expected = (w == 205 && n == 41) ? 499 : w * 100 / n;
            EXPECT_EQ(orv::StreamQualityPercent(w, n), expected) << "W " << w << " N " << n;
        }
    }
}

TEST(QualityFiguresTest, SignalLevelFromTheThreeCharacterCode) {
    struct Case {
        const char* code;
        int dbm;
    };
    // The level is half the code, cut toward zero, minus 125: 90 gives 45 - 125 = -80, and 255
    // gives 127 - 125 = 2. Both 1 and -1 halve to 0 and give -125.
    const Case cases[] = {{"090", -80},  {"000", -125}, {"100", -75}, {"255", 2},
                          {"001", -125}, {"-12", -131}, {" 90", -80}, {"-1", -125}};
    for (const Case& c : cases)
        EXPECT_EQ(orv::SignalLevelDbm(orv::TextToInt(std::string_view(c.code))), c.dbm) << c.code;
    const auto q = orv::ParseQualityReply(kQuality);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(orv::SignalLevelDbm(orv::TextToInt(q->baseRssi)), -80);
    EXPECT_EQ(orv::SignalLevelDbm(orv::TextToInt(q->subscriberRssi)), -75);
}

TEST(StatusPollFieldsTest, SubscriberTelemetry) {
    const std::string reply = "ABN Vpow:124; Temper:035 S:CVBS 625 L:1 VLINP:2\r\n";
    EXPECT_TRUE(orv::HasTelemetry(reply, orv::kAbnVpowMarker));
    EXPECT_FALSE(orv::HasTelemetry(reply, orv::kMstVpowMarker));
    EXPECT_EQ(orv::TelemetryVoltage(reply, orv::kAbnVpowMarker), 124);
    EXPECT_EQ(orv::Temperature(reply), 35);
    // The text starts right behind the three temperature characters, so its leading blank is kept,
    // and it ends before the carriage return.
    EXPECT_EQ(orv::VideoTelemetryText(reply), " S:CVBS 625 L:1 VLINP:2");
    EXPECT_EQ(orv::SubscriberLedMode(reply), 1);
    EXPECT_EQ(orv::SubscriberVideoInput(reply), 2);
}

TEST(StatusPollFieldsTest, BaseTelemetryAndBrokenFields) {
    const std::string base = "MST Vpow:120; Temper:-05\r\n";
    EXPECT_TRUE(orv::HasTelemetry(base, orv::kMstVpowMarker));
    EXPECT_EQ(orv::TelemetryVoltage(base, orv::kMstVpowMarker), 120);
    EXPECT_EQ(orv::Temperature(base), -5);
    // The voltage marker alone does not make a reply telemetry; the temperature part has to be
    // there too.
    EXPECT_FALSE(orv::HasTelemetry("MST Vpow:120\r\n", orv::kMstVpowMarker));
    // A temperature of fewer than three digits takes the carriage return along.
    EXPECT_THROW(orv::Temperature("MST Vpow:120; Temper:35\r\n"), ConversionError);
    // Everything up to the semicolon must be one integer, so 12.0 is refused and not shortened to
    // 12.
    EXPECT_THROW(orv::TelemetryVoltage("MST Vpow:12.0; Temper:035", orv::kMstVpowMarker),
                 ConversionError);
    // Firmware 3 replies have no video fields.
    const std::string old = "ABN Vpow:124; Temper:035\r\n";
    EXPECT_EQ(orv::VideoTelemetryText("ABN Vpow:124; Temper:035 S:x"), ""); // no "\r"
    // Missing video fields raise an error and do not default to 0, so a caller must skip these
    // reads for such replies or catch it.
    EXPECT_THROW(orv::SubscriberLedMode(old), ConversionError);
    EXPECT_THROW(orv::SubscriberVideoInput(old), ConversionError);
}

TEST(SubscriberFieldsTest, ModulatorSettings) {
    {
        // The comma is set for this block only. The gain is a quarter of the number sent: 320
        // gives 80, and 321 gives 80.25.
        const test::ScopedDecimalSeparator comma(',');
        EXPECT_DOUBLE_EQ(orv::ModulatorGainDb("GAIN:320\r\n"), 80.0);
        EXPECT_EQ(orv::FormatReal(orv::ModulatorGainDb("GAIN:321\r\n")), "80,25");
    }
    // An empty reply reads as a gain of 0, while the integer fields below raise ConversionError
    // when there is no digit to read.
    EXPECT_EQ(orv::ModulatorGainDb(""), 0.0);
    EXPECT_THROW(orv::ModulatorGainDb("GAIN:ERR\r\n"), ConversionError);

    EXPECT_EQ(orv::GuardIntervalIndex("GARDINTERV:2\r\n"), 2);
    EXPECT_EQ(orv::CodeRateIndex("CONVCODERATE:4\r\n"), 4);
    EXPECT_EQ(orv::ConstellationIndex("CONSTELLATION:1\r\n"), 1);
    // The index is not held to a range, so a caller must check it before using it as a list
    // position.
    EXPECT_EQ(orv::GuardIntervalIndex("GARDINTERV:9\r\n"), 9);
    EXPECT_THROW(orv::GuardIntervalIndex("ERROR\r\n"), ConversionError);
    EXPECT_THROW(orv::CodeRateIndex("CONVCODERATE:\r\n"), ConversionError);
    EXPECT_EQ(orv::BandwidthText("BANDWIDTH:8000\r\n"), "8000");
    EXPECT_EQ(orv::BandwidthText("BANDWIDTH:800\r\n"), "800\r");
}

TEST(DemodulatorFieldsTest, StatusReply) {
    const std::string reply = "ATGR445000,8000,0,aes:0,cvbs:1 OK";
    // The reply carries kHz and the functions return hertz: 445000 becomes 445e6 and 8000 becomes
    // 8e6.
    EXPECT_DOUBLE_EQ(orv::DemodFrequencyHz(reply), 445e6);
    EXPECT_EQ(orv::FormatReal(orv::DemodFrequencyHz(reply)), "445000000");
    EXPECT_EQ(orv::FormatReal(orv::DemodFrequencyHz(reply) * 0.000001), "445");
    EXPECT_DOUBLE_EQ(orv::DemodBandwidthHz(reply), 8e6);
    EXPECT_EQ(orv::FormatReal(orv::DemodBandwidthHz(reply) * 0.001), "8000");
    EXPECT_EQ(orv::DemodThirdField(reply), "0");
    EXPECT_EQ(orv::DemodAesText(reply), "0");
    EXPECT_EQ(orv::DemodCvbsText(reply), "1");
    EXPECT_EQ(orv::VideoStandardIndex(orv::DemodCvbsText(reply)), 1);
    EXPECT_EQ(orv::VideoStandardIndex("0"), 0);
    EXPECT_EQ(orv::VideoStandardIndex("2"), -1);
    EXPECT_EQ(orv::VideoStandardIndex(""), -1);
    EXPECT_EQ(orv::DemodIpText("ATGIP192.168.1.10 OK\r\n"), "192.168.1.10");
}

TEST(DemodulatorFieldsTest, ShortStatusReplies) {
    // The bandwidth needs the comma behind it as well as the one before, and the third field needs
    // three commas. The frequency differs: with no comma it reads as 0, so 0 can also mean a reply
    // cut short.
    EXPECT_THROW(orv::DemodBandwidthHz("ATGR445000"), std::out_of_range);
    EXPECT_DOUBLE_EQ(orv::DemodFrequencyHz("ATGR445000"), 0.0); // no comma: empty field
    EXPECT_THROW(orv::DemodBandwidthHz("ATGR445000,8000"), std::out_of_range);
    EXPECT_THROW(orv::DemodThirdField("ATGR445000,8000,0"), std::out_of_range);
    EXPECT_EQ(orv::DemodThirdField("ATGR445000,8000,,"), "");
    EXPECT_THROW(orv::DemodBandwidthHz("ATGR445000,8k,0"), ConversionError);
    // The value ends at " OK", so without that it is empty. In the next case the markers stand in
    // the wrong order, which gives empty text as well.
    EXPECT_EQ(orv::DemodCvbsText("ATGR445000,8000,0,aes:0,cvbs:1"), "");
    EXPECT_EQ(orv::DemodAesText("ATGR,cvbs:1 OK ,aes:0"), "");
}

TEST(ReplyFieldsTest, HostileRepliesNeverCrash) {
    std::string binary;
    // 37 and 256 share no factor, so the first 256 steps produce every byte value once, in
    // scattered order.
    for (int b = 0; b < 300; ++b)
        binary += static_cast<char>(b * 37);
    // The explicit lengths keep the NUL bytes, at which a string made from a plain literal would
    // end.
    const std::vector<std::string> replies = {
        "",
        std::string("\0", 1),
        std::string(300, '\0'),
        binary,
        "\r",
        "MST POW:",
        "TRx:",
        "TRx: Rx: MRSSI= ARSSI= MUS AUS",
        "AUS MUS ARSSI= MRSSI= Rx: TRx:",
        "ATGR,,,,",
        ",",
        "; Temper:ABN Vpow:",
        std::string("FMAX:\0FMIN:\r", 12),
        std::string(2000, ','),
    };
    const std::vector<std::function<void(const std::string&)>> fields = {
        [](const std::string& r) { orv::PowerLevel(r, orv::kMstPowMarker); },
        [](const std::string& r) { orv::RateButton(r); },
        [](const std::string& r) { orv::SerialNumber(r); },
        [](const std::string& r) { orv::FirmwareText(r); },
        [](const std::string& r) { orv::BandMHz(r); },
        [](const std::string& r) { orv::SkpValue(r); },
        [](const std::string& r) { orv::StateWord(r); },
        [](const std::string& r) {
            // A reply without all markers gives no value, and reading through it would be
            // undefined; a complete one goes on to the conversion, which may raise.
            if (const auto q = orv::ParseQualityReply(r))
                orv::SignalLevelDbm(orv::TextToInt(q->baseRssi));
        },
        [](const std::string& r) { orv::TelemetryVoltage(r, orv::kAbnVpowMarker); },
        [](const std::string& r) { orv::Temperature(r); },
        [](const std::string& r) { orv::VideoTelemetryText(r); },
        [](const std::string& r) { orv::SubscriberVideoInput(r); },
        [](const std::string& r) { orv::ModulatorGainDb(r); },
        [](const std::string& r) { orv::DemodFrequencyHz(r); },
        [](const std::string& r) { orv::DemodBandwidthHz(r); },
        [](const std::string& r) { orv::DemodThirdField(r); },
        [](const std::string& r) { orv::DemodCvbsText(r); },
        [](const std::string& r) { orv::DemodIpText(r); },
    };
    for (const std::string& reply : replies) {
        for (size_t i = 0; i < fields.size(); ++i) {
            try {
                fields[i](reply);
            } catch (const ConversionError&) {
            } catch (const std::out_of_range&) {
            } catch (...) {
                // This does not stop the loops, so one run reports every failing pair; the number
                // is the zero-based place in the list of fields.
                ADD_FAILURE() << "field " << i << " raised an unexpected error";
            }
        }
    }
}

} // namespace
