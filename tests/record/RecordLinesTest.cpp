// The session record's lines without files: RFC 4180 fields, local times with their offset, and
// a telemetry row that keeps its columns whatever the tick read.

#include "record/RecordLines.h"

#include "common/DecimalSeparator.h"

#include "link/Exchanges.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Quoting depends on content: a comma, a double quote, CR or LF triggers it, and inner quotes are
// doubled, while spaces, semicolons and single quotes leave the field bare.
TEST(CsvField, QuotesOnlyWhatRfc4180Requires) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"", ""},
        {"MST_ON", "MST_ON"},
        {"HDMI 1080p, 25", "\"HDMI 1080p, 25\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {"'single' ;semi", "'single' ;semi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(record::CsvField(QString::fromUtf8(c.text)).toStdString(), c.field) << c.text;
}

// CsvDeviceText puts an apostrophe before a leading =, +, - or @ and then applies the CSV quoting,
// so the apostrophe ends up inside the quotes. Only the first character counts: a=b stays as it
// is, and empty text gains nothing.
TEST(CsvField, DeviceTextNeverReadsAsAFormula) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"MST_ON", "MST_ON"},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+1", "'+1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"a=b", "a=b"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(record::CsvDeviceText(QString::fromUtf8(c.text)).toStdString(), c.field)
            << c.text;
}

TEST(IsoTime, LocalTimeToTheMillisecondWithItsOffset) {
    const QDate date(2026, 3, 9);
    const QTime time(7, 5, 4, 32);
    const struct {
        int offsetSeconds;
        const char* text;
    } cases[] = {
        {0, "2026-03-09T07:05:04.032+00:00"}, // an offset, never "Z"
        {2 * 3600, "2026-03-09T07:05:04.032+02:00"},
        {-(5 * 3600 + 30 * 60), "2026-03-09T07:05:04.032-05:30"},
    };
    for (const auto& c : cases) {
        const QDateTime at(date, time, Qt::OffsetFromUTC, c.offsetSeconds);
        EXPECT_EQ(record::IsoTime(at).toStdString(), c.text);
    }
}

// Summer time begins in Kyiv at 01:00 UTC that day: the offset changes between two lines.
TEST(Timestamps, TheSameAsIsoTimeWithinASecondAcrossSecondsAndAcrossAnOffsetChange) {
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Kyiv");
    tzset();
    record::Timestamps times;
    // Starts 2 ms before the change. The steps of 0, 1 and 1 ms reach 00:59:59.998, 00:59:59.999
    // and exactly 01:00:00.000 UTC, so the offset moves from +02:00 to +03:00 on the third call.
    // Later steps stay within a second, cross into the next, and jump an hour and a day.
    qint64 at = QDateTime(QDate(2026, 3, 29), QTime(0, 59, 59, 998), Qt::UTC).toMSecsSinceEpoch();
    for (const qint64 step : {0, 1, 1, 5, 1, 997, 1, 3600 * 1000, 999, 86400 * 1000, 1}) {
        at += step;
        EXPECT_EQ(times.At(at), record::IsoTime(QDateTime::fromMSecsSinceEpoch(at)).toLatin1())
            << at;
    }
    // The loop compares two local conversions, which would also agree if the TZ setting had been
    // ignored; the literal summer offset rules that out.
    EXPECT_TRUE(times.At(at).endsWith("+03:00")) << "the zone was not taken";
    // A null value means TZ was unset, which differs from set but empty, so it is removed again
    // rather than written back.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

TEST(SessionFiles, NamedForTheStartWithoutCharactersWindowsRefuses) {
    const QDateTime start(QDate(2026, 12, 15), QTime(20, 31, 5));
    EXPECT_EQ(record::SessionLogName(start), "Logs/2026-12-15_20-31-05.log");
    EXPECT_EQ(record::TelemetryName(start), "Logs/2026-12-15_20-31-05-telemetry.csv");
    // A second pair begun in the same second.
    EXPECT_EQ(record::SessionLogName(start, 2), "Logs/2026-12-15_20-31-05-2.log");
    // The pair number goes before the -telemetry suffix, so both names of a pair share the same
    // stem.
    EXPECT_EQ(record::TelemetryName(start, 2), "Logs/2026-12-15_20-31-05-2-telemetry.csv");
}

// Splits a row written by TelemetryRow (no quoted field holds a comma in these cases).
QStringList Fields(const QByteArray& row) {
    EXPECT_TRUE(row.endsWith("\r\n"));
    return QString::fromUtf8(row.chopped(2)).split(QLatin1Char(','));
}

TEST(TelemetryRow, EveryTickHasEveryColumnAndFiguresUseADot) {
    // A user whose numbers have a decimal comma still gets the file's dots.
    const test::ScopedDecimalSeparator comma(',');
    const QStringList header = Fields(record::TelemetryHeader());
    const QByteArray at = "2026-01-02T03:04:05.006+00:00";

    plot::TickFigures nothing;
    nothing.tickMs = 12.5;
    const QStringList empty = Fields(record::TelemetryRow(at, nothing));
    ASSERT_EQ(empty.size(), header.size());
    EXPECT_EQ(empty.first(), "2026-01-02T03:04:05.006+00:00");
    EXPECT_EQ(empty.last(), "12.5");
    // Skips the first and last columns, the time and the tick's duration, which are filled even
    // when nothing was read. The size check above keeps header[i] in range.
    for (qsizetype i = 1; i + 1 < empty.size(); ++i)
        EXPECT_TRUE(empty[i].isEmpty()) << header[i].toStdString();

    plot::TickFigures full;
    full.state = QStringLiteral("MST_ON");
    full.receivedPercent = 97;
    // Zero is a reading and must appear as 0, unlike a figure never set, which leaves its column
    // empty.
    full.transmittedPercent = 0;
    full.baseLevelDbm = -71;
    full.subscriberLevelDbm = -125;
    full.baseCelsius = 41;
    full.subscriberCelsius = -3;
    // With a decimal comma this would come out as 12,3 and split into two fields, so the size
    // check would fail as well.
    full.baseVolts = 12.3;
    full.subscriberVolts = 11.8;
    full.videoText = QStringLiteral("VL_PASW:123456\tHDMI");
    // Written as 57: the excess decimals are rounded away and no trailing zeros remain, while 12.5
    // above keeps its digit.
    full.tickMs = 57.0004;
    const QStringList row = Fields(record::TelemetryRow(at, full));
    ASSERT_EQ(row.size(), header.size());
    EXPECT_EQ(row.mid(1), QStringList({"MST_ON", "97", "0", "-71", "-125", "41", "-3", "12.3",
                                       "11.8", "VL_PASW:******\\tHDMI", "57"}));
}

TEST(SessionLogLines, DeviceTextOnOneLineWithThePasswordMasked) {
    const QByteArray at = "2026-01-02T03:04:05.006+00:00";
    EXPECT_EQ(record::RequestLine(at, "base", 1, "VL_PASW:123456\n"),
              "2026-01-02T03:04:05.006+00:00\tbase\tCOM1\trequest\tVL_PASW:******\\n\n");
    // Control bytes become visible escapes, so a tab in a reply cannot pass for a column
    // separator. The single byte C0 is read as the Cyrillic letter А, as in Windows-1251, and
    // written in UTF-8.
    EXPECT_EQ(record::ReplyLine(at, "demodulator", 3, orv::ExchangeOk,
                                std::string_view("\x01OK\t\xC0\r\n")),
              QByteArray("2026-01-02T03:04:05.006+00:00\tdemodulator\tCOM3\treply\t\\x01OK\\t") +
                  QStringLiteral("А").toUtf8() + "\\r\\n\n");
    // Bytes that arrived before the exchange gave up are kept in the text column.
    EXPECT_EQ(record::ReplyLine(at, "subscriber", 2, orv::ExchangeNoReply, "MST_"),
              "2026-01-02T03:04:05.006+00:00\tsubscriber\tCOM2\tno reply\tMST_\n");
    // A command the port did not take, whole or in part.
    EXPECT_EQ(record::NotSentLine(at, "base", 1, "VL_PASW:123456\n", 0),
              "2026-01-02T03:04:05.006+00:00\tbase\tCOM1\tnot sent\tVL_PASW:******\\n\n");
    // The last argument is the number of bytes the port took: 4 of GET_STATE records just GET_ as
    // sent in part, whereas 0 above records the whole command as not sent.
    EXPECT_EQ(record::NotSentLine(at, "base", 1, "GET_STATE", 4),
              "2026-01-02T03:04:05.006+00:00\tbase\tCOM1\tsent in part\tGET_\n");
    // A pane line has no port, but its empty column stays so that kind and text line up with the
    // device lines.
    EXPECT_EQ(record::PaneLine(at, "ok", QStringLiteral("Підключено.\nCOM 1")),
              QByteArray("2026-01-02T03:04:05.006+00:00\tpane\t\tok\t") +
                  QStringLiteral("Підключено.\\nCOM 1").toUtf8() + "\n");
}

} // namespace
