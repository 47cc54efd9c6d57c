#pragma once
// Holds the status poll off for a scope: its timer stops (when it runs) at the start and runs
// again at the end, also when the scope ends on an error.

#include <QTimer>

namespace ui {

class PollHold {
public:
    explicit PollHold(QTimer& poll) : poll_(poll) {
        if (poll_.isActive())
            poll_.stop();
    }
    ~PollHold() { poll_.start(); }
    PollHold(const PollHold&) = delete;
    PollHold& operator=(const PollHold&) = delete;

private:
    QTimer& poll_;
};

} // namespace ui
