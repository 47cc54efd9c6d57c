// The command post's pure parts: the broker's address, the wait between attempts, the queue
// kept while the broker is away and the JSON texts published.

#include "post/BrokerAddress.h"
#include "post/PostMessages.h"
#include "post/PostQueue.h"
#include "post/ReconnectWait.h"

#include "protocol/PasswordMask.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <optional>

namespace {

using post::BrokerAddress;

// A port is a plain decimal number from 1 to 65535, and 1883 stands in when none is written. Once
// a colon follows the host or the closing bracket, a port must come after it: "host:" and "[::1]:"
// are refused, not given the default. Spaces around the address are dropped, spaces inside the
// host refuse it.
TEST(BrokerAddress, ParsesHostAndPortOrRefuses) {
    const struct {
        const char* text;
        // nullopt marks a text that must be refused.
        std::optional<BrokerAddress> expected;
    } cases[] = {
        {"localhost", BrokerAddress{"localhost", 1883}},
        {"broker.post:18830", BrokerAddress{"broker.post", 18830}},
        {" 10.0.0.7:1 ", BrokerAddress{"10.0.0.7", 1}},
        {"[::1]:8883", BrokerAddress{"::1", 8883}},
        {"[fe80::1]", BrokerAddress{"fe80::1", 1883}},
        {"fe80::1", BrokerAddress{"fe80::1", 1883}}, // bare IPv6: no port can be told
        {"host:65535", BrokerAddress{"host", 65535}},
        {"", std::nullopt},
        {":1883", std::nullopt},
        {"host:", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:+80", std::nullopt},
        {"host:12ab", std::nullopt},
        {"two words:1883", std::nullopt},
        {"[::1", std::nullopt},
        {"[::1]1883", std::nullopt},
        {"[::1]:", std::nullopt},
        {"[]:1883", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty optional equals only another empty one, so a row that expects a refusal fails
        // on whatever address comes back.
        EXPECT_EQ(post::ParseBrokerAddress(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(ReconnectWait, DoublesFromOneSecondUpToThirtyAndStartsAgainOnceAccepted) {
    post::ReconnectWait wait;
    // Doubling 16000 would give 32000, which the limit cuts to 30000; the second 30000 shows that
    // the wait then stays there. NextMs moves the wait on with each call, so the order of these
    // values matters.
    for (const int expected : {1000, 2000, 4000, 8000, 16000, 30000, 30000})
        EXPECT_EQ(wait.NextMs(), expected);
    // Without the reset the next wait would be 30000 again.
    wait.Reset();
    EXPECT_EQ(wait.NextMs(), 1000);
}

// The messages differ in time and payload alone, so what a queue drops can depend on nothing else.
post::PostMessage At(qint64 timeMs, QByteArray payload = "x") {
    return {"orvenna/1/telemetry", std::move(payload), timeMs, false};
}

TEST(PostQueue, KeepsTheLastTenMinutesInOrder) {
    post::PostQueue queue;
    // A fixed start makes the expected counts follow from the messages' own times: the 660 pushes
    // themselves take far less than ten minutes.
    const qint64 start = 1'800'000'000'000;
    // One tick a second for eleven minutes.
    for (qint64 second = 0; second < 11 * 60; ++second)
        queue.Push(At(start + second * 1000, QByteArray::number(second)));
    // The newest message is at second 659, so the oldest one kept is at 59, exactly ten minutes
    // before it: 59 to 659 makes 601, and seconds 0 to 58 are the 59 dropped.
    EXPECT_EQ(queue.Size(), 601u); // the newest and the ten minutes before it
    EXPECT_EQ(queue.Dropped(), 59u);
    qint64 previous = -1;
    // Pop gives an empty optional once the queue has run out, which ends the loop.
    for (std::optional<post::PostMessage> m = queue.Pop(); m; m = queue.Pop()) {
        // The payload is the message's second, so its time can be worked out again from it: a
        // payload paired with another message's time would show here.
        EXPECT_EQ(m->timeMs, start + m->payload.toLongLong() * 1000);
        EXPECT_GT(m->payload.toLongLong(), previous);
        previous = m->payload.toLongLong();
    }
    // Still -1 if nothing was popped, so this also catches a loop that never ran.
    EXPECT_EQ(previous, 11 * 60 - 1);
}

TEST(PostQueue, AStormOfMessagesIsBoundedByCountAndSize) {
    post::PostQueue byCount;
    // All share one time, so age drops none of them. Of the five too many, payloads "0" to "4" go,
    // the oldest first, and "5" comes to the front.
    for (std::size_t i = 0; i < post::PostQueue::kMostMessages + 5; ++i)
        byCount.Push(At(1000, QByteArray::number(static_cast<qulonglong>(i))));
    EXPECT_EQ(byCount.Size(), post::PostQueue::kMostMessages);
    EXPECT_EQ(byCount.Front()->payload, "5");

    post::PostQueue bySize;
    const QByteArray big(1024 * 1024, 'a');
    for (int i = 0; i < 20; ++i)
        bySize.Push(At(1000, big));
    EXPECT_LE(bySize.Size() * static_cast<std::size_t>(big.size()), post::PostQueue::kMostBytes);
    // An emptied queue would pass the check above too; this one asks that no more be dropped than
    // the size limit needs.
    EXPECT_GE(bySize.Size(), 15u);

    // One message is kept whatever its size: the newest is never dropped.
    post::PostQueue single;
    // The payload alone is one byte over the limit, so dropping until the rest fits would leave
    // nothing.
    single.Push(At(1000, QByteArray(post::PostQueue::kMostBytes + 1, 'b')));
    EXPECT_EQ(single.Size(), 1u);
}

QJsonObject Parsed(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // EXPECT, because ASSERT cannot be used in a function that returns a value. After a parse
    // error the object is empty and the caller's own checks fail as well.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    return document.object();
}

// The separator "/" and the wildcards "+" and "#" mean something to MQTT inside a topic, so each
// becomes "_", as does a tab. A space within the name and Cyrillic letters stay; a name of blanks
// alone gives "console".
TEST(PostMessages, TopicsUseOneSafeLevel) {
    const struct {
        const char* id;
        const char* topic;
    } cases[] = {
        {"12345", "orvenna/12345/state"},     {"Пульт 2", "orvenna/Пульт 2/state"},
        {"a/b+c#d", "orvenna/a_b_c_d/state"}, {"  ", "orvenna/console/state"},
        {"x\ty", "orvenna/x_y/state"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(post::Topic(QString::fromUtf8(c.id), post::kState), QByteArray(c.topic));
    }
}

TEST(PostMessages, TelemetryHasTheFiguresAndNullForWhatWasNotRead) {
    plot::TickFigures figures;
    figures.state = QStringLiteral("MST_ON");
    figures.baseLevelDbm = -71.5;
    figures.receivedPercent = 100;
    figures.baseVolts = 12.1;
    figures.subscriberCelsius = 31;
    figures.videoText = QStringLiteral("VL_PASW: 482913 OK");
    figures.tickMs = 42;
    const QJsonObject json = Parsed(post::TelemetryJson("2026-12-16T11:00:00.123+02:00", figures));
    EXPECT_EQ(json["time"].toString(), "2026-12-16T11:00:00.123+02:00");
    EXPECT_EQ(json["state"].toString(), "MST_ON");
    EXPECT_DOUBLE_EQ(json["level_base_dbm"].toDouble(), -71.5);
    EXPECT_DOUBLE_EQ(json["stream_ant12_pct"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(json["voltage_base_v"].toDouble(), 12.1);
    EXPECT_DOUBLE_EQ(json["temperature_subscriber_c"].toDouble(), 31);
    EXPECT_DOUBLE_EQ(json["tick_ms"].toDouble(), 42);
    for (const char* unread :
         {"level_subscriber_dbm", "stream_ant3_pct", "voltage_subscriber_v", "temperature_base_c"})
        EXPECT_TRUE(json[unread].isNull()) << unread;
    EXPECT_FALSE(json["lost"].toBool());
    // The video text is a device's reply and can repeat the password, so it is masked before it is
    // published.
    EXPECT_FALSE(json["video"].toString().contains("482913"));
}

TEST(PostMessages, StateNamesPortsAndMasksThePassword) {
    post::LinkState state;
    state.console = QStringLiteral("Пульт 1");
    state.base = {true, 3, QStringLiteral("00417")};
    state.firmware = QStringLiteral("Vers:4");
    // A connected device whose serial number is left empty.
    state.subscriber = {true, 5, {}};
    state.radioLink = true;
    state.state = QStringLiteral("MST_ON ATSP482913");
    state.frequency = QStringLiteral("560");
    const QJsonObject json = Parsed(post::StateJson("t", state));
    EXPECT_EQ(json["console"].toString(), "Пульт 1");
    EXPECT_EQ(json["base"]["port"].toString(), "COM3");
    EXPECT_EQ(json["base"]["serial"].toString(), "00417");
    // The firmware is a field of the state itself but is published inside the base's object.
    EXPECT_EQ(json["base"]["firmware"].toString(), "Vers:4");
    EXPECT_TRUE(json["subscriber"]["connected"].toBool());
    EXPECT_EQ(json["subscriber"]["port"].toString(), "COM5");
    EXPECT_FALSE(json["demodulator"]["connected"].toBool());
    // The demodulator was left unset: its port is an explicit null, not a "COM" name made from a
    // default number.
    EXPECT_TRUE(json["demodulator"]["port"].isNull());
    EXPECT_TRUE(json["radio_link"].toBool());
    EXPECT_EQ(json["frequency"].toString(), "560");
    // The mask works inside a longer text: what stands before the password is kept.
    EXPECT_EQ(json["state"].toString(), "MST_ON ATSP******");
}

// The colour chooses the kind, red "error" and green "ok"; a line in black or of blanks alone
// gives no event, whatever its colour.
TEST(PostMessages, EventsAreTheRedAndGreenLinesOnly) {
    const struct {
        orv::LogColour colour;
        const char* text;
        const char* kind; // nullptr: not published
    } cases[] = {
        {orv::LogColour::Red, "Пристрій відключено.", "error"},
        {orv::LogColour::Green, "Програмування завершено", "ok"},
        {orv::LogColour::Black, "GET_STATE", nullptr},
        {orv::LogColour::Red, "  ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const orv::LogLine line{QString::fromUtf8(c.text), {c.colour, false, 8}};
        const std::optional<QByteArray> json = post::EventJson("t", line);
        // ASSERT ends the test on a mismatch, so past the check below both the event and its kind
        // are there to compare.
        ASSERT_EQ(json.has_value(), c.kind != nullptr);
        if (!json)
            continue;
        const QJsonObject object = Parsed(*json);
        EXPECT_EQ(object["kind"].toString(), c.kind);
        EXPECT_EQ(object["text"].toString(), QString::fromUtf8(c.text));
        EXPECT_EQ(object["time"].toString(), "t");
    }
    // Red, so the line does become an event: the password has to be hidden in its text, not by
    // holding the line back.
    const orv::LogLine secret{QStringLiteral("VL_PASW:4829131 ERR"), {orv::LogColour::Red}};
    EXPECT_FALSE(post::EventJson("t", secret)->contains("4829131"));
}

} // namespace
