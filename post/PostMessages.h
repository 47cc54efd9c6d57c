#pragma once
// What the console publishes for the command post, as MQTT topics and JSON texts (UTF-8, one
// object per message, keys as below). Every text from a device or the log passes through the
// password mask first.
//   orvenna/ID/online     "1" while the console is connected, "0" (its last will) once not
//   orvenna/ID/state      the link's state (LinkState), retained
//   orvenna/ID/telemetry  one poll tick's figures, the telemetry file's columns
//   orvenna/ID/events     one red or green line of the log pane
// ID is the base station's serial number, or the console's name while no base is connected.

#include "plot/TickFigures.h"

#include "journal/ExchangeLog.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace post {

inline constexpr char kTopicRoot[] = "orvenna";
inline constexpr char kOnline[] = "online";
inline constexpr char kState[] = "state";
inline constexpr char kTelemetry[] = "telemetry";
inline constexpr char kEvents[] = "events";

// name as one level of a topic: without "/", "+", "#", control characters and surrounding
// blanks; "console" when nothing is left.
QString TopicLevel(const QString& name);
// "orvenna/ID/leaf", ID as TopicLevel makes it.
QByteArray Topic(const QString& id, const char* leaf);

struct DeviceFacts {
    bool connected = false;
    int port = 0;   // the COM number, 0 when none
    QString serial; // as read from the device, empty when not

    bool operator==(const DeviceFacts&) const = default;
};

struct LinkState {
    QString console; // the console's name
    DeviceFacts base;
    QString firmware; // the base station's firmware version text
    DeviceFacts subscriber;
    DeviceFacts demodulator;
    bool radioLink = false;
    QString state;     // the last state word read
    QString video;     // the video telemetry text
    QString frequency; // the working frequency of the video link as chosen, MHz

    bool operator==(const LinkState&) const = default;
};

// Times as the session record writes them: ISO 8601 local time with its offset.
// {"time":..,"console":..,"base":{"connected":..,"port":"COM1"|null,"serial":..,"firmware":..},
//  "subscriber":{..},"demodulator":{..},"radio_link":..,"state":..,"video":..,"frequency":..}
QByteArray StateJson(const QByteArray& time, const LinkState& state);
// {"time":..,"state":..,"stream_ant12_pct":..,"stream_ant3_pct":..,"level_base_dbm":..,
//  "level_subscriber_dbm":..,"temperature_base_c":..,"temperature_subscriber_c":..,
//  "voltage_base_v":..,"voltage_subscriber_v":..,"video":..,"tick_ms":..,"lost":..}
// A figure the tick did not read is null.
QByteArray TelemetryJson(const QByteArray& time, const plot::TickFigures& figures);
// {"time":..,"kind":"error"|"ok","text":..} for a red or green line with text; nothing for the
// others.
std::optional<QByteArray> EventJson(const QByteArray& time, const orv::LogLine& line);

} // namespace post
