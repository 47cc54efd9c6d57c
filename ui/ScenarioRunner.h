#pragma once
// Performs an operator scenario, one action per line, against the real windows and prints
// what the scenario asks for. Controls are found by object name: bare names in the main
// window, "<window>.<name>" in the others. Timers fire only inside "wait" lines (and inside
// handlers that wait processing events), so a run does not depend on the machine's speed.
// "expect" lines check the controls and the printed lines as the run goes, so that a scenario
// checks itself wherever it runs, by hand as well as in the tests.

#include "ui/RecordingDialogs.h"

#include "journal/ExchangeLog.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace ui {

class ScenarioRunner {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitBadLine = 2;
    static constexpr int kExitUnmet = 3;

    // windows: the main window first; every window is addressed by its object name. The lines
    // printed (through print, and the boxes of dialogs) are kept for "expect" lines.
    ScenarioRunner(std::vector<QWidget*> windows, const orv::ExchangeLog& log,
                   RecordingDialogs& dialogs, RecordingDialogs::Printer print);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // kExitOk after the last line; kExitBadLine at the first line that cannot be understood
    // or performed (the reason is in Failure()); kExitUnmet after the last line when an
    // "expect" line was not met (each is reported on standard error as it happens, and kept
    // in Unmet()).
    int RunFile(const QString& path);
    int RunText(const QString& script);

    // "line N: why" for the line that stopped the run, or how many expectations were unmet.
    const QString& Failure() const { return failure_; }
    // "line N: what was expected and what was found", for each unmet "expect" line.
    const QStringList& Unmet() const { return unmet_; }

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
    // Prints each named control of the window (the main window when windowName is empty):
    // "NAME KIND TEXT".
    QString Controls(const QString& windowName);
    // The window of that name (the main window for an empty name), or nullptr.
    QWidget* Window(const QString& name) const;
    // "no control named ...", with the names nearest to it.
    QString NoControl(const QString& name) const;
    // "expect NAME.ATTR=VALUE", "expect log: TEXT" and their "!" forms.
    QString Expect(const QString& expectation);
    void Printed(const QString& line);
    void NotMet(const QString& what);

    std::vector<QWidget*> windows_;
    const orv::ExchangeLog& log_;
    RecordingDialogs& dialogs_;
    RecordingDialogs::Printer print_;
    QString failure_;
    int lineNumber_ = 0;
    QStringList printed_;       // every line printed so far, as the console prints it
    qsizetype matchedUpTo_ = 0; // printed_ lines before this were passed by an "expect"
    QStringList unmet_;
};

} // namespace ui
