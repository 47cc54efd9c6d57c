#pragma once
// For soak runs (`orvenna-desk --watch FILE`): how long the window went without processing
// events at the longest, and the exchanges' times, written to FILE every few seconds and at
// the end as `key=value` lines.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

namespace app {

class RunWatch : public QObject {
    Q_OBJECT
public:
    explicit RunWatch(QString file);
    ~RunWatch() override;

    // The longest time between two heartbeats beyond their period, ms.
    double LongestStallMs() const { return longestStallMs_; }
    void Write() const;

private:
    void Beat();

    const QString file_;
    QTimer heartbeat_;
    QTimer writer_;
    QElapsedTimer sinceBeat_;
    double longestStallMs_ = 0.0;
};

} // namespace app
