#pragma once
// What the command post knows of every link, from the messages the consoles publish (no
// widgets): one row per link (per ID under orvenna/), with its console's name, whether it is on
// line and when its console last spoke (the time its newest message carries), the state word, the
// radio link, the signal levels, voltages and temperatures of the last tick and the last red event.
// A row is an alarm when its console is off line, its base station is not connected, its last tick
// was lost, or its last event was an error. An empty retained state and online (a console that
// moved its topics) removes the row.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <map>
#include <optional>
#include <vector>

namespace postwindow {

struct LinkRow {
    QString id;
    QString name; // the console's name, else the ID
    bool online = false;
    qint64 heardMs = 0; // when its console last spoke (the messages' times), 0 before any
    bool baseConnected = false;
    bool radioLink = false;
    QString state;
    std::optional<double> baseLevel, subscriberLevel;
    std::optional<double> baseVolts, subscriberVolts;
    std::optional<double> baseCelsius, subscriberCelsius;
    bool lost = false; // the last tick brought no figures
    QString lastError; // the last red event's text, with its time
    bool lastEventError = false;

    bool Alarm() const { return !online || !baseConnected || lost || lastEventError; }
};

class LinkBoard {
public:
    // One message; false when it was not one of the console's topics or changed nothing.
    bool Feed(const QByteArray& topic, const QByteArray& payload, qint64 nowMs);
    // The rows, sorted by name (then ID).
    std::vector<LinkRow> Rows() const;

private:
    std::map<QString, LinkRow> links_;
};

// The texts of one row as the window shows them, in its columns' order.
QStringList RowTexts(const LinkRow& row, qint64 nowMs);
QStringList ColumnTitles();

} // namespace postwindow
