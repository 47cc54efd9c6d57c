// What the poll reads from the base station's replies, before anything is shown: tables of
// replies and the values they give.

#include "app/PollReading.h"

#include <gtest/gtest.h>

namespace {

using app::ReadBaseTelemetry;
using app::ReadQuality;
using app::ReadState;
using app::ReadSubscriberTelemetry;

// Feeds fixed reply strings to the poll's reading functions and compares the values they return,
// with no window, port or station involved. The results use optionals: an empty one means that
// nothing new is to be shown for that item. A field that cannot be converted is either stored in
// the result's failure, next to the values read before it, or thrown when the rest would be
// useless. This first table covers state words; an unknown word and an empty reply both leave the
// text alone.
TEST(PollReadingTest, StateWordsGiveTheStateLine) {
    struct Case {
        const char* reply;
        bool on;
        const char* text; // nullptr: the line keeps its text
        bool reset;
    };
    const Case cases[] = {
        {"MST_ON\r\n", true, nullptr, false},
        {"MST_OFF\r\n", false, "Зв'язок вимкнено", true},
        {"MST_CALL_AB\r\n", false, "Виклик абонента", true},
        {"MST_PRG_ABN\r\n", false, "Програмування абонента", false},
        {"MST_ERR_CRC\r\n", false, "Помилка FRAM", false},
        {"MST_HIGH_VOLT\r\n", false, "Перевищена напруга живлення вихідного каскаду", false},
        {"FR_HOPP_MASTER\r\n", false, nullptr, false},
        {"", false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const app::StateReading state = ReadState(c.reply);
        EXPECT_EQ(state.on, c.on);
        // "(kept)" stands in for an absent text on both sides, so a missing text and an empty one
        // cannot be confused.
        EXPECT_EQ(state.text.value_or("(kept)"), c.text ? QString(c.text) : QString("(kept)"));
        EXPECT_EQ(state.resetTelemetry, c.reset);
    }
}

TEST(PollReadingTest, QualityFiguresFollowTheRate) {
    const std::string reply = "TRx:91 Rx:45 MRSSI=100 ARSSI=051 MUS 1 AUS 0\r\n";
    const app::QualityReading full = ReadQuality(reply, 1);
    EXPECT_TRUE(full.complete);
    EXPECT_EQ(full.stateText, QString::fromStdString(reply));
    // At rate 1, 91 packets count as 100 %, so 45 give 45 * 100 / 91 = 49.4, shown as 49 %.
    EXPECT_EQ(full.transmitted.value_or(""), "100 %");
    EXPECT_EQ(full.received.value_or(""), "49 %");
    // Both levels fit half the figure minus 125: 100 gives 50 - 125 = -75, and 051 gives 25 - 125
    // = -100.
    EXPECT_EQ(full.baseLevel.value_or(""), "-75 dBm");
    EXPECT_EQ(full.subscriberLevel.value_or(""), "-100 dBm");
    EXPECT_EQ(full.mus, orv::BitReport::One);
    EXPECT_EQ(full.aus, orv::BitReport::Zero);
    EXPECT_FALSE(full.failure.error);

    const app::QualityReading noRate = ReadQuality(reply, 0);
    EXPECT_FALSE(noRate.transmitted) << "no divisor, nothing shown";
    // The figure 251 yields the text "0 %", not an absent value, so the display is overwritten
    // rather than left as it was.
    EXPECT_EQ(
        ReadQuality("TRx:251 Rx:251 MRSSI=000 ARSSI=000 MUS 1 AUS 1\r\n", 3).received.value_or(""),
        "0 %")
        << "251 packets means no figure";
}

TEST(PollReadingTest, QualityReplyWithoutItsMarkersShowsOnlyExclamations) {
    const app::QualityReading reading = ReadQuality("TRx:91 Rx:45\r\n", 1);
    EXPECT_FALSE(reading.complete);
    EXPECT_EQ(reading.stateText, "!!!");
    // TRx:91 is readable here, yet it is not reported: a reply without its markers gives no
    // figures at all.
    EXPECT_FALSE(reading.transmitted);
}

TEST(PollReadingTest, AFieldThatIsNotANumberKeepsTheFieldsBeforeIt) {
    const app::QualityReading reading =
        ReadQuality("TRx:91 Rx:4x MRSSI=100 ARSSI=051 MUS 1 AUS 1\r\n", 1);
    // Fields are read from left to right and reading stops at "4x". The value before it survives,
    // while the valid levels and MUS 1 after it are not taken.
    EXPECT_EQ(reading.transmitted.value_or(""), "100 %");
    EXPECT_FALSE(reading.received);
    EXPECT_FALSE(reading.baseLevel);
    EXPECT_EQ(reading.mus, orv::BitReport::Missing) << "nothing after the error";
    ASSERT_TRUE(reading.failure.error);
    EXPECT_STREQ(reading.failure.error->what(), "'4x' is not a valid integer value");
    // The error is kept in the reading instead of being thrown at once, so a caller can show the
    // good fields first and raise it afterwards.
    EXPECT_THROW(reading.failure.ThrowIfAny(), orv::ConversionError);
}

TEST(PollReadingTest, SubscriberTelemetryByFirmware) {
    const std::string reply = "ABN Vpow:120; Temper:035 S:12 Q:3 L:1 VLINP:2\r\n";
    // The same reply is read twice, with firmware 3 and then 4, so the difference in the results
    // comes from the version alone.
    const auto old = ReadSubscriberTelemetry(reply, 3);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->voltage, 120);
    EXPECT_EQ(old->temperature, 35);
    EXPECT_FALSE(old->videoText) << "firmware 3 has no video telemetry";

    const auto video = ReadSubscriberTelemetry(reply, 4);
    ASSERT_TRUE(video);
    // The video text is what follows the temperature, with its leading space but without the line
    // end.
    EXPECT_EQ(video->videoText.value_or(""), " S:12 Q:3 L:1 VLINP:2");
    EXPECT_EQ(video->ledMode, 1);
    EXPECT_EQ(video->videoInput, 2);

    EXPECT_FALSE(ReadSubscriberTelemetry("ABN Vpow:120\r\n", 4)) << "no temperature marker";
    EXPECT_THROW(ReadSubscriberTelemetry("ABN Vpow:1x0; Temper:035\r\n", 4), orv::ConversionError)
        << "without its voltage the reading has nothing to show";
    // A bad LED field comes after voltage and temperature, so those are kept. VLINP:2 is valid but
    // follows the error and stays unread.
    const auto badLed = ReadSubscriberTelemetry("ABN Vpow:120; Temper:035 L:x VLINP:2\r\n", 4);
    ASSERT_TRUE(badLed);
    EXPECT_EQ(badLed->temperature, 35);
    EXPECT_FALSE(badLed->ledMode);
    EXPECT_FALSE(badLed->videoInput);
    EXPECT_TRUE(badLed->failure.error);
}

TEST(PollReadingTest, BaseTelemetryAndTheVoltagePanel) {
    const auto base = ReadBaseTelemetry("MST Vpow:125; Temper:041\r\n");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->voltage, 125);
    EXPECT_EQ(base->temperature, 41);
    EXPECT_FALSE(ReadBaseTelemetry("garbage\r\n"));

    struct Case {
        // Voltages are in tenths of a volt: 125 is shown as 12.5 V, and 120 as 12 V without a
        // decimal. An absent value, 0 and 500 all become N/A, while 499 is still shown as 49.9 V.
        std::optional<int> base, subscriber;
        const char* text;
    };
    const Case cases[] = {
        {125, 120, "Vmst - 12.5 V;   Vslv - 12 V"},
        {std::nullopt, 120, "Vmst - N/A;   Vslv - 12 V"},
        {125, 0, "Vmst - 12.5 V;   Vslv - N/A"},
        {125, 499, "Vmst - 12.5 V;   Vslv - 49.9 V"},
        {125, 500, "Vmst - 12.5 V;   Vslv - N/A"},
        {std::nullopt, std::nullopt, "Vmst - N/A;   Vslv - N/A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::VoltagePanelText(c.base, c.subscriber), c.text);
}

} // namespace
