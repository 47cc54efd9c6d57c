#pragma once
// The lines of the session record, built from what happened and when, without files:
//   the session log, one tab-separated line per event:
//     TIME <tab> DEVICE <tab> PORT <tab> KIND <tab> TEXT
//   with KIND "request", "not sent", "sent in part", "reply", "no reply", "late reply" for an
//   exchange (DEVICE "base", "subscriber", "demodulator", PORT "COM1") and the pane's colour
//   ("info", "ok", "error") for a line of the log pane (DEVICE "pane", no PORT); TEXT with its
//   control characters escaped as the pane's printed log shows them;
//   the telemetry file, comma-separated values (RFC 4180) with a header row, one row per poll
//   tick.
// Times are local, ISO 8601 to the millisecond with the offset from UTC.

#include "plot/TickFigures.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <limits>
#include <string_view>

namespace orv {
enum class ExchangeResult : int;
}

namespace record {

// 2026-12-15T20:31:05.123+02:00
QString IsoTime(const QDateTime& time);

// IsoTime of moments that come one after another, cheaply: the local date, time and offset are
// worked out once per second (an offset changes only on a whole second), only the milliseconds
// within it.
class Timestamps {
public:
    QByteArray At(qint64 msecsSinceEpoch);
    QByteArray Now() { return At(QDateTime::currentMSecsSinceEpoch()); }

private:
    qint64 second_ = std::numeric_limits<qint64>::min();
    QByteArray head_; // up to the seconds' dot
    QByteArray tail_; // the offset
};
// The folder, under the working folder, that holds the session files.
QString LogsFolderName();
// The files of a session started at start: "Logs/2026-12-15_20-31-05.log" and
// "Logs/2026-12-15_20-31-05-telemetry.csv", relative to the working folder; from the second
// pair of the same second on (number 2, 3, ...) "Logs/2026-12-15_20-31-05-2.log" and
// "Logs/2026-12-15_20-31-05-2-telemetry.csv".
QString SessionLogName(const QDateTime& start, int number = 1);
QString TelemetryName(const QDateTime& start, int number = 1);

// The session log's first line.
QByteArray SessionLogHeader();
// An exchange's request or its outcome; bytes as they went over the line (Windows-1251), the
// video password masked.
QByteArray RequestLine(const QByteArray& time, std::string_view device, int port,
                       std::string_view bytes);
// A command that did not go out whole: "not sent" with the command when nothing went out, else
// "sent in part" with the bytes that did.
QByteArray NotSentLine(const QByteArray& time, std::string_view device, int port,
                       std::string_view bytes, int written);
QByteArray ReplyLine(const QByteArray& time, std::string_view device, int port,
                     orv::ExchangeResult result, std::string_view bytes);
// A line of the log pane, with its colour as a word. Times as IsoTime writes them.
QByteArray PaneLine(const QByteArray& time, std::string_view colour, const QString& text);

// The telemetry file's header row and the row of one tick (ended by CR LF).
QByteArray TelemetryHeader();
QByteArray TelemetryRow(const QByteArray& time, const plot::TickFigures& figures);
// One field as RFC 4180 writes it: quoted (quotes doubled) when it holds a comma, a quote or a
// line break.
QString CsvField(const QString& text);
// A text the device sent, as a field: one that a spreadsheet would take for a formula (starting
// with "=", "+", "-" or "@") is kept as text behind an apostrophe.
QString CsvDeviceText(const QString& text);

} // namespace record
