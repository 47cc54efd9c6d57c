#pragma once
// Performs an operator scenario, one action per line, against the real windows and prints
// what the scenario asks for. Controls are found by object name: bare names in the main
// window, "<window>.<name>" in the others. Timers fire only inside "wait" lines (and inside
// handlers that wait processing events), so a run does not depend on the machine's speed.

#include "ui/RecordingDialogs.h"

#include "link/ExchangeLog.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <vector>

namespace ui {

class ScenarioRunner {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitBadLine = 2;

    // windows: the main window first; every window is addressed by its object name.
    ScenarioRunner(std::vector<QWidget*> windows, const orv::ExchangeLog& log,
                   RecordingDialogs& dialogs, RecordingDialogs::Printer print);

    // kExitOk after the last line; kExitBadLine at the first line that cannot be understood
    // or performed (the reason is in Failure()).
    int RunFile(const QString& path);
    int RunText(const QString& script);

    // "line N: why" for the line that stopped the run.
    const QString& Failure() const { return failure_; }

    // The object a scenario name refers to, or nullptr.
    QObject* Find(const QString& name) const;

private:
    // Empty on success, else why the line could not be performed.
    QString RunLine(const QString& line);

    QString Click(QObject* target);
    QString Text(QObject* target, const QString& value);
    QString Key(QObject* target, const QString& key);
    QString Leave(QObject* target);
    QString Select(QObject* target, const QString& index);
    QString Slide(QObject* target, const QString& position);
    QString Cell(QObject* target, const QString& rest);
    QString Close(QObject* target);
    // Saves a picture of the widget as it is drawn (offscreen too) to a PNG file.
    QString Grab(QObject* target, const QString& file);
    QString Show(const QString& name, QObject* target, const QStringList& attributes);
    void PrintLog();

    std::vector<QWidget*> windows_;
    const orv::ExchangeLog& log_;
    RecordingDialogs& dialogs_;
    RecordingDialogs::Printer print_;
    QString failure_;
};

} // namespace ui
