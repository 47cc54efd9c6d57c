#pragma once
// What programming the base station and its service read-backs show and read: the progress
// bar, "Не оновлювати таблицю", the line identifier and the status poll's timer.
// ProgrammingPanel shows it in the main window's controls.

#include <QString>

namespace channels {

class ProgrammingView {
public:
    virtual ~ProgrammingView() = default;

    // "Не оновлювати таблицю" is checked: the plan is sent as it stands.
    virtual bool KeepTable() const = 0;
    // The line identifier as its hex edit shows it.
    virtual QString LineIdHex() const = 0;
    virtual void ShowProgress(int value) = 0;

    // The status poll's timer.
    virtual bool PollRunning() const = 0;
    virtual void StopPoll() = 0;
    virtual void StartPoll() = 0;
};

} // namespace channels
