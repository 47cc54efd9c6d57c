#include "record/RecordLines.h"

#include "link/Exchanges.h"
#include "protocol/PasswordMask.h"
#include "protocol/TextHelpers.h"

#include <QStringList>

#include <cstdlib>
#include <optional>

namespace record {

namespace {

QString FileStamp(const QDateTime& start, int number) {
    // The first pair carries no number; number 2 adds "-2" after the seconds.
    const QString stamp = start.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    return number > 1 ? stamp + QLatin1Char('-') + QString::number(number) : stamp;
}

// Device text as the pane shows it, on one line.
QString Shown(std::string_view bytes) {
    // Masking comes first, so it sees the text itself and not the escapes that replace its control
    // characters.
    return orv::EscapeLine(orv::MaskPasswords(orv::FromCp1251(bytes)));
}

std::string_view ResultWord(orv::ExchangeResult result) {
    switch (result) {
    case orv::ExchangeOk:
        return "reply";
    case orv::ExchangeLateReply:
        return "late reply";
    case orv::ExchangeTooLong:
        return "too long";
    default:
        return "no reply";
    }
}

// Adds tabs and the line end without checking the fields, so a raw tab or line break in one would
// shift columns or split the event. Callers therefore pass text that is already escaped.
QByteArray Line(const QByteArray& time, std::string_view device, const QString& port,
                std::string_view kind, const QString& text) {
    QByteArray line = time;
    line += '\t';
    line.append(device.data(), static_cast<qsizetype>(device.size()));
    line += '\t';
    line += port.toUtf8();
    line += '\t';
    line.append(kind.data(), static_cast<qsizetype>(kind.size()));
    line += '\t';
    line += text.toUtf8();
    line += '\n';
    return line;
}

QString Port(int number) {
    return QStringLiteral("COM") + QString::number(number);
}

// A missing value becomes an empty field, which keeps it apart from a measured 0. The result goes
// into the row unquoted, so it must not contain a comma.
QString Figure(const std::optional<double>& value) {
    return value ? QString::fromStdString(orv::FormatDecimalDot(orv::RoundToDecimals(*value, 3)))
                 : QString();
}

} // namespace

QString IsoTime(const QDateTime& time) {
    const QDate date = time.date();
    const QTime clock = time.time();
    const int offsetMinutes = time.offsetFromUtc() / 60;
    // The sign is taken from the full minute count, because -30 / 60 is 0 and would lose it. An
    // offset of -30 prints as -00:30, and -210 as -03:30.
    const int offset = std::abs(offsetMinutes);
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", date.year(),
                             date.month(), date.day(), clock.hour(), clock.minute(), clock.second(),
                             clock.msec(), offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
}

QByteArray Timestamps::At(qint64 msecsSinceEpoch) {
    // Rounds down for moments before 1970 too, where plain division would round towards zero. For
    // -1 this gives second -1, and the milliseconds below become -1 + 1000 = 999.
    const qint64 second =
        msecsSinceEpoch >= 0 ? msecsSinceEpoch / 1000 : -((-msecsSinceEpoch + 999) / 1000);
    // second_ starts at the smallest qint64, which no moment divided by 1000 can reach, so the
    // first call fills the cache.
    if (second != second_) {
        const QByteArray whole = IsoTime(QDateTime::fromMSecsSinceEpoch(second * 1000)).toLatin1();
        const qsizetype dot = whole.indexOf('.');
        head_ = whole.left(dot + 1);
        // Skips the dot and the three millisecond digits, leaving the offset; head_ keeps the dot.
        tail_ = whole.mid(dot + 4);
        second_ = second;
    }
    const int ms = static_cast<int>(msecsSinceEpoch - second * 1000);
    QByteArray time = head_;
    // Digits are written one by one to keep leading zeros: 7 gives "007".
    time += char('0' + ms / 100);
    time += char('0' + ms / 10 % 10);
    time += char('0' + ms % 10);
    time += tail_;
    return time;
}

QString LogsFolderName() {
    return QStringLiteral("Logs");
}

QString SessionLogName(const QDateTime& start, int number) {
    return LogsFolderName() + QLatin1Char('/') + FileStamp(start, number) + QStringLiteral(".log");
}

QString TelemetryName(const QDateTime& start, int number) {
    return LogsFolderName() + QLatin1Char('/') + FileStamp(start, number) +
           QStringLiteral("-telemetry.csv");
}

QByteArray SessionLogHeader() {
    return "time\tdevice\tport\tkind\ttext\n";
}

QByteArray RequestLine(const QByteArray& time, std::string_view device, int port,
                       std::string_view bytes) {
    return Line(time, device, Port(port), "request", Shown(bytes));
}

QByteArray NotSentLine(const QByteArray& time, std::string_view device, int port,
                       std::string_view bytes, int written) {
    // Zero or a negative count is logged as not sent, with the full command. If 5 of 12 bytes went
    // out, the line shows those 5.
    return written > 0 ? Line(time, device, Port(port), "sent in part",
                              Shown(bytes.substr(0, static_cast<size_t>(written))))
                       : Line(time, device, Port(port), "not sent", Shown(bytes));
}

QByteArray ReplyLine(const QByteArray& time, std::string_view device, int port,
                     orv::ExchangeResult result, std::string_view bytes) {
    return Line(time, device, Port(port), ResultWord(result), Shown(bytes));
}

QByteArray PaneLine(const QByteArray& time, std::string_view colour, const QString& text) {
    // The empty port leaves two tabs in a row, so pane lines keep the same five columns as
    // exchanges, with the colour as the kind.
    return Line(time, "pane", QString(), colour, orv::EscapeLine(orv::MaskPasswords(text)));
}

QByteArray TelemetryHeader() {
    return "time,state,stream_ant12_pct,stream_ant3_pct,level_base_dbm,level_subscriber_dbm,"
           "temperature_base_c,temperature_subscriber_c,voltage_base_v,voltage_subscriber_v,"
           "video,tick_ms\r\n";
}

QByteArray TelemetryRow(const QByteArray& time, const plot::TickFigures& figures) {
    // The order must match the twelve names in TelemetryHeader; nothing checks it, and a swapped
    // pair would put values under the wrong heading.
    const QStringList fields = {
        QString::fromLatin1(time),
        CsvDeviceText(orv::EscapeLine(orv::MaskPasswords(figures.state))),
        Figure(figures.receivedPercent),
        Figure(figures.transmittedPercent),
        Figure(figures.baseLevelDbm),
        Figure(figures.subscriberLevelDbm),
        Figure(figures.baseCelsius),
        Figure(figures.subscriberCelsius),
        Figure(figures.baseVolts),
        Figure(figures.subscriberVolts),
        CsvDeviceText(orv::EscapeLine(orv::MaskPasswords(figures.videoText))),
        Figure(figures.tickMs),
    };
    return fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, or those would be doubled as well:
    // a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvDeviceText(const QString& text) {
    // The empty test guards front(), which needs at least one character. The apostrophe goes on
    // before quoting and so ends up inside the quotes: =1,2 becomes "'=1,2".
    const bool formula = !text.isEmpty() && QStringLiteral("=+-@").contains(text.front());
    return CsvField(formula ? QLatin1Char('\'') + text : text);
}

} // namespace record
