/*
 * Builds the MQTT topics and the JSON payloads for the command post from plain structs handed in
 * by the caller. StateJson, TelemetryJson and EventJson fill a QJsonObject through the helpers
 * below: Masked for free text, Figure for optional numbers, Device for the port and serial number.
 * Compact then turns the object into bytes. No state is kept between calls, so they may come in
 * any order.
 */
#include "post/PostMessages.h"

#include "protocol/PasswordMask.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace post {

namespace {

// JSON has no NaN or infinity, so a non-finite figure becomes null just like an absent one.
QJsonValue Figure(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value))
        return QJsonValue(QJsonValue::Null);
    return *value;
}

QString Masked(const QString& text) {
    return orv::MaskPasswords(text);
}

QJsonObject Device(const DeviceFacts& device) {
    QJsonObject object{{QStringLiteral("connected"), device.connected},
                       {QStringLiteral("serial"), Masked(device.serial)}};
    // Port 3 gives "COM3"; 0 or less gives null, and the key stays in the object either way.
    object.insert(QStringLiteral("port"), device.port > 0
                                              ? QJsonValue(QStringLiteral("COM%1").arg(device.port))
                                              : QJsonValue(QJsonValue::Null));
    return object;
}

// QJsonObject keeps its keys sorted, so the text lists them alphabetically, not in the order the
// callers write them.
QByteArray Compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

QString TopicLevel(const QString& name) {
    QString level;
    for (const QChar c : name) {
        // A slash would open another topic level, and "+" and "#" are MQTT wildcards, which a
        // published topic may not contain. Each such character becomes one underscore: "a/b+c"
        // gives "a_b_c".
        if (c == QLatin1Char('/') || c == QLatin1Char('+') || c == QLatin1Char('#') ||
            c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            level += QLatin1Char('_');
        else
            level += c;
    }
    // Trimming comes after the replacement, so a tab at the edge has already become "_" and stays,
    // while plain spaces are cut.
    level = level.trimmed();
    return level.isEmpty() ? QStringLiteral("console") : level;
}

// The mask sees the ID as it was read, before TopicLevel changes characters in it. leaf goes in
// unchanged, so it must already be a valid level.
QByteArray Topic(const QString& id, const char* leaf) {
    return QByteArray(kTopicRoot) + '/' + TopicLevel(Masked(id)).toUtf8() + '/' + leaf;
}

QByteArray StateJson(const QByteArray& time, const LinkState& state) {
    // The firmware has to be inserted before base is nested below: QJsonObject is a value, and a
    // later insert would not reach the copy.
    QJsonObject base = Device(state.base);
    base.insert(QStringLiteral("firmware"), Masked(state.firmware));
    return Compact({{QStringLiteral("time"), QString::fromLatin1(time)},
                    {QStringLiteral("console"), Masked(state.console)},
                    {QStringLiteral("base"), base},
                    {QStringLiteral("subscriber"), Device(state.subscriber)},
                    {QStringLiteral("demodulator"), Device(state.demodulator)},
                    {QStringLiteral("radio_link"), state.radioLink},
                    {QStringLiteral("state"), Masked(state.state)},
                    {QStringLiteral("video"), Masked(state.video)},
                    {QStringLiteral("frequency"), Masked(state.frequency)}});
}

QByteArray TelemetryJson(const QByteArray& time, const plot::TickFigures& figures) {
    return Compact({{QStringLiteral("time"), QString::fromLatin1(time)},
                    {QStringLiteral("state"), Masked(figures.state)},
                    {QStringLiteral("stream_ant12_pct"), Figure(figures.receivedPercent)},
                    {QStringLiteral("stream_ant3_pct"), Figure(figures.transmittedPercent)},
                    {QStringLiteral("level_base_dbm"), Figure(figures.baseLevelDbm)},
                    {QStringLiteral("level_subscriber_dbm"), Figure(figures.subscriberLevelDbm)},
                    {QStringLiteral("temperature_base_c"), Figure(figures.baseCelsius)},
                    {QStringLiteral("temperature_subscriber_c"), Figure(figures.subscriberCelsius)},
                    {QStringLiteral("voltage_base_v"), Figure(figures.baseVolts)},
                    {QStringLiteral("voltage_subscriber_v"), Figure(figures.subscriberVolts)},
                    {QStringLiteral("video"), Masked(figures.videoText)},
                    {QStringLiteral("tick_ms"), Figure(figures.tickMs)},
                    {QStringLiteral("lost"), figures.lost}});
}

std::optional<QByteArray> EventJson(const QByteArray& time, const orv::LogLine& line) {
    // The trimmed text only decides whether there is something to send; the payload carries the
    // line with its blanks.
    if (line.style.colour == orv::LogColour::Black || line.text.trimmed().isEmpty())
        return std::nullopt;
    // Black is already out here, so whatever colour is not red counts as "ok".
    const bool error = line.style.colour == orv::LogColour::Red;
    return Compact(
        {{QStringLiteral("time"), QString::fromLatin1(time)},
         {QStringLiteral("kind"), error ? QStringLiteral("error") : QStringLiteral("ok")},
         {QStringLiteral("text"), Masked(line.text)}});
}

} // namespace post
