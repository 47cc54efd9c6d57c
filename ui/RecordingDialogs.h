#pragma once
// Message boxes for unattended runs: each box is printed instead of shown, and Yes/No boxes
// take their answers from a queue (an unanswered box gets No).

#include "journal/Dialogs.h"
#include "protocol/TextHelpers.h"

#include <deque>
#include <functional>

namespace ui {

using orv::EscapeLine;

class RecordingDialogs : public orv::Dialogs {
public:
    using Printer = std::function<void(const QString& line)>;

    explicit RecordingDialogs(Printer print) : print_(std::move(print)) {}

    void Message(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    void ErrorReport(const QString& text) override;

    void QueueAnswer(bool yes) { answers_.push_back(yes); }
    int PendingAnswers() const { return static_cast<int>(answers_.size()); }

    // Also tells observer each line printed (a scenario's run keeps them for its checks);
    // an empty observer ends that.
    void Observe(Printer observer) { observer_ = std::move(observer); }

private:
    void Print(const QString& line);

    Printer print_;
    Printer observer_;
    std::deque<bool> answers_;
};

} // namespace ui
