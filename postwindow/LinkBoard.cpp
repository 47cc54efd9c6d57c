/*
 * Keeps a table of links built from raw broker messages and turns it into display texts. Feed
 * checks the topic, finds or creates the row for its ID and updates the fields its last level
 * stands for; an empty payload erases the row instead. Rows returns sorted copies, and RowTexts
 * formats one of them against a given time, so ages are worked out at display and not stored.
 */
#include "postwindow/LinkBoard.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <algorithm>

namespace postwindow {

namespace {

std::optional<double> Figure(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    // A missing key, null or a string gives no value, which keeps an absent figure apart from a
    // real 0.
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

QString Pair(const std::optional<double>& first, const std::optional<double>& second) {
    const auto text = [](const std::optional<double>& value) {
        // Four significant digits at most: -87.5 with no second figure gives "-87.5 / -".
        return value ? QString::number(*value, 'g', 4) : QStringLiteral("-");
    };
    return text(first) + QStringLiteral(" / ") + text(second);
}

QString Since(qint64 heardMs, qint64 nowMs) {
    if (heardMs == 0)
        return QString();
    // A console clock ahead of this one would give a negative age; it is shown as 0. Seconds run
    // up to 119, and 120 to 179 s read as 2 minutes because the division drops the rest.
    const qint64 seconds = std::max<qint64>(0, (nowMs - heardMs) / 1000);
    if (seconds < 120)
        return QStringLiteral("%1 с тому").arg(seconds);
    return QStringLiteral("%1 хв тому").arg(seconds / 60);
}

} // namespace

bool LinkBoard::Feed(const QByteArray& topic, const QByteArray& payload, qint64 nowMs) {
    const QList<QByteArray> levels = topic.split('/');
    // Exactly three levels are accepted, so "orvenna/7/state" passes and "orvenna/7/state/x" does
    // not.
    if (levels.size() != 3 || levels[0] != "orvenna" || levels[1].isEmpty())
        return false;
    const QString id = QString::fromUtf8(levels[1]);
    const QByteArray& leaf = levels[2];
    // Tested before links_[id] below, which would otherwise create a row for an unknown topic.
    if (leaf != "online" && leaf != "state" && leaf != "telemetry" && leaf != "events")
        return false;
    auto found = links_.find(id);
    // The first empty message erases the row; a second one for the same ID finds nothing and
    // returns false, so no redraw follows. A later message with content starts a fresh row.
    if (payload.isEmpty()) {
        // An emptied retained topic: the link moved to another ID.
        if (found == links_.end())
            return false;
        links_.erase(found);
        return true;
    }
    LinkRow& row = links_[id];
    row.id = id;
    if (row.name.isEmpty())
        row.name = id;
    if (leaf == "online") {
        // Says nothing of when the console last spoke: a last will comes from the broker.
        row.online = payload == "1";
        return true;
    }
    const QJsonObject json = QJsonDocument::fromJson(payload).object();
    // When the console made the message (a retained state may be old), else when it came.
    const QDateTime made =
        QDateTime::fromString(json.value(QLatin1String("time")).toString(), Qt::ISODateWithMs);
    // The newest time wins, so an older message arriving late cannot make the link look silent for
    // longer than it is.
    row.heardMs = std::max(row.heardMs, made.isValid() ? made.toMSecsSinceEpoch() : nowMs);
    // A payload that is not a JSON object still counts as heard, at nowMs, but must not overwrite
    // the fields below with defaults.
    if (json.isEmpty())
        return true;
    if (leaf == "state") {
        const QString name = json.value(QLatin1String("console")).toString();
        row.name = name.isEmpty() ? id : name;
        row.baseConnected =
            json.value(QLatin1String("base")).toObject().value(QLatin1String("connected")).toBool();
        row.radioLink = json.value(QLatin1String("radio_link")).toBool();
        row.state = json.value(QLatin1String("state")).toString();
    } else if (leaf == "telemetry") {
        row.online = true;
        row.state = json.value(QLatin1String("state")).toString();
        row.lost = json.value(QLatin1String("lost")).toBool();
        // Figures missing from this tick become empty here, so old values do not linger on
        // display.
        row.baseLevel = Figure(json, "level_base_dbm");
        row.subscriberLevel = Figure(json, "level_subscriber_dbm");
        row.baseVolts = Figure(json, "voltage_base_v");
        row.subscriberVolts = Figure(json, "voltage_subscriber_v");
        row.baseCelsius = Figure(json, "temperature_base_c");
        row.subscriberCelsius = Figure(json, "temperature_subscriber_c");
    } else {
        // An event of another kind ends the alarm but leaves lastError, so the text of the last
        // error stays readable.
        row.lastEventError = json.value(QLatin1String("kind")).toString() == QLatin1String("error");
        if (row.lastEventError) {
            const QString time = json.value(QLatin1String("time")).toString();
            // The time of day is enough beside the text: 2026-12-16T11:00:00.123+02:00.
            row.lastError = time.mid(11, 8) + QLatin1Char(' ') +
                            json.value(QLatin1String("text")).toString().simplified();
        }
    }
    return true;
}

std::vector<LinkRow> LinkBoard::Rows() const {
    std::vector<LinkRow> rows;
    for (const auto& [id, row] : links_)
        rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](const LinkRow& a, const LinkRow& b) {
        const int order = QString::localeAwareCompare(a.name, b.name);
        // Different names can compare equal in a locale; the unique ID then settles the order, so
        // rows do not swap places between redraws.
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return rows;
}

QStringList ColumnTitles() {
    return {QStringLiteral("Пульт"),
            QStringLiteral("На зв'язку"),
            QStringLiteral("Слово стану"),
            QStringLiteral("Радіолінія"),
            QStringLiteral("Рівні, дБм (база / абонент)"),
            QStringLiteral("Напруги, В"),
            QStringLiteral("Температури, °C"),
            QStringLiteral("Остання помилка")};
}

QStringList RowTexts(const LinkRow& row, qint64 nowMs) {
    const QString online = row.online ? QStringLiteral("так") : QStringLiteral("ні");
    const QString since = Since(row.heardMs, nowMs);
    return {row.name,
            since.isEmpty() ? online : online + QStringLiteral(", ") + since,
            row.state,
            row.radioLink ? QStringLiteral("увімкнена") : QStringLiteral("вимкнена"),
            Pair(row.baseLevel, row.subscriberLevel),
            Pair(row.baseVolts, row.subscriberVolts),
            Pair(row.baseCelsius, row.subscriberCelsius),
            row.lastError};
}

} // namespace postwindow
