// The post window's board of links, fed with the messages the consoles publish.

#include "postwindow/LinkBoard.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using postwindow::LinkBoard;
using postwindow::LinkRow;

// The receive time passed to Feed, in January 2027. It lies well apart from the December 2026
// times inside the payloads, so a heardMs check can tell which of the two was used.
constexpr qint64 kNow = 1'800'000'000'000;

// One second older than the telemetry below, so a row that kept this time would fail the heardMs
// check.
const QByteArray kState = R"({"time":"2026-12-16T10:59:59.000+02:00","console":"Пульт Б",)"
                          R"("base":{"connected":true,"port":"COM1","serial":"00000101"},)"
                          R"("radio_link":true,"state":"MST_ON"})";
// The subscriber's level is null, while its voltage and temperature are absent; the row must show
// "-" in both situations.
const QByteArray kTelemetry =
    R"({"time":"2026-12-16T11:00:00.000+02:00","state":"MST_ON","level_base_dbm":-71,)"
    R"("level_subscriber_dbm":null,"voltage_base_v":12.7,"temperature_base_c":35,"lost":false})";

TEST(LinkBoard, RowsFollowTheTopicsAndAreSortedByName) {
    LinkBoard board;
    EXPECT_TRUE(board.Feed("orvenna/00000101/online", "1", kNow));
    EXPECT_TRUE(board.Feed("orvenna/00000101/state", kState, kNow));
    EXPECT_TRUE(board.Feed("orvenna/00000101/telemetry", kTelemetry, kNow));
    EXPECT_TRUE(board.Feed("orvenna/00000202/online", "1", kNow));
    EXPECT_TRUE(board.Feed("orvenna/00000202/state",
                           R"({"console":"Пульт А","base":{"connected":true}})", kNow));
    // Not one of the console's topics.
    EXPECT_FALSE(board.Feed("other/00000303/state", kState, kNow));
    // One level too many, then an unknown last level. Either would add a third row if it were
    // taken for a console's topic.
    EXPECT_FALSE(board.Feed("orvenna/00000303/state/extra", kState, kNow));
    EXPECT_FALSE(board.Feed("orvenna/00000303/commands", "x", kNow));

    // The console fed second comes first here, because rows are ordered by the name in the state
    // message and not by serial or arrival.
    const std::vector<LinkRow> rows = board.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Пульт А");
    EXPECT_EQ(rows[1].name, "Пульт Б");
    EXPECT_FALSE(rows[1].Alarm());
    // Heard when the telemetry was made, not when the post received it.
    EXPECT_EQ(rows[1].heardMs,
              QDateTime::fromString("2026-12-16T11:00:00.000+02:00", Qt::ISODateWithMs)
                  .toMSecsSinceEpoch());
    EXPECT_EQ(rows[0].heardMs, kNow); // its state carries no time
    // The age is counted from heardMs to the time passed in, so 3000 ms gives "3 с тому". Paired
    // figures are base / subscriber.
    EXPECT_EQ(postwindow::RowTexts(rows[1], rows[1].heardMs + 3000),
              QStringList({"Пульт Б", "так, 3 с тому", "MST_ON", "увімкнена", "-71 / -", "12.7 / -",
                           "35 / -", ""}));
}

TEST(LinkBoard, ARowIsAnAlarmWhenOffLineLostDisconnectedOrAfterAnError) {
    const struct {
        const char* what;
        QByteArray topic;
        QByteArray payload;
        bool alarm;
    } cases[] = {
        {"its last will", "orvenna/1/online", "0", true},
        {"a lost tick", "orvenna/1/telemetry", R"({"lost":true})", true},
        {"the base not connected", "orvenna/1/state", R"({"base":{"connected":false}})", true},
        {"an error", "orvenna/1/events", R"({"time":"t","kind":"error","text":"x"})", true},
        {"a success", "orvenna/1/events", R"({"time":"t","kind":"ok","text":"x"})", false},
        {"a good tick", "orvenna/1/telemetry", R"({"lost":false})", false},
        {"not JSON", "orvenna/1/telemetry", "{", false},
    };
    // Each case starts from a row that is on line with its base connected, so only the third
    // message can raise the alarm. The broken JSON must leave that good row as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LinkBoard board;
        board.Feed("orvenna/1/online", "1", kNow);
        board.Feed("orvenna/1/state", R"({"base":{"connected":true}})", kNow);
        board.Feed(c.topic, c.payload, kNow);
        ASSERT_EQ(board.Rows().size(), 1u);
        EXPECT_EQ(board.Rows()[0].Alarm(), c.alarm);
    }
}

TEST(LinkBoard, TheLastErrorIsKeptWithItsTimeAndAnEmptiedTopicRemovesTheRow) {
    LinkBoard board;
    board.Feed("orvenna/Пульт/online", "1", kNow);
    board.Feed(
        "orvenna/Пульт/events",
        R"({"time":"2026-12-16T11:02:03.456+02:00","kind":"error","text":"Пристрій відключено."})",
        kNow);
    // A later success clears the error flag but must not overwrite the error text kept for the
    // operator.
    board.Feed("orvenna/Пульт/events", R"({"time":"t","kind":"ok","text":"Підключено"})", kNow);
    ASSERT_EQ(board.Rows().size(), 1u);
    // The ISO time is cut to hours, minutes and seconds: 11:02:03.456+02:00 becomes 11:02:03.
    EXPECT_EQ(board.Rows()[0].lastError, "11:02:03 Пристрій відключено.");
    EXPECT_FALSE(board.Rows()[0].lastEventError);
    // The console moved to its base station's serial number.
    EXPECT_TRUE(board.Feed("orvenna/Пульт/state", "", kNow));
    EXPECT_TRUE(board.Rows().empty());
    // The row is already gone, so a second empty payload changes nothing and must not create it
    // again.
    EXPECT_FALSE(board.Feed("orvenna/Пульт/online", "", kNow));
}

} // namespace
