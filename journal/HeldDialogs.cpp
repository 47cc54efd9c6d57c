#include "journal/HeldDialogs.h"

#include "link/LinkWorker.h"

#include <QMetaObject>
#include <QThread>

#include <memory>
#include <optional>
#include <utility>

namespace orv {

bool HeldDialogs::PostedFromElsewhere(bool error, const QString& text) {
    if (QThread::currentThread() == context_.thread())
        return false;
    QMetaObject::invokeMethod(
        &context_,
        [this, error, text] {
            if (error)
                ErrorReport(text);
            else
                Message(text);
        },
        Qt::QueuedConnection);
    return true;
}

void HeldDialogs::Message(const QString& text) {
    if (PostedFromElsewhere(false, text))
        return;
    if (holds_ > 0) {
        waiting_.push_back({false, text});
        return;
    }
    boxes_.Message(text);
}

template <typename Ask> bool HeldDialogs::Answer(Ask ask) {
    if (QThread::currentThread() == context_.thread())
        return ask();
    // A job's question: the job waits for the window's answer.
    bool yes = false;
    QMetaObject::invokeMethod(
        &context_, [&] { yes = ask(); }, Qt::BlockingQueuedConnection);
    return yes;
}

bool HeldDialogs::AskYesNo(const QString& text) {
    return Answer([&] { return boxes_.AskYesNo(text); });
}

bool HeldDialogs::AskYesNoTitled(const QString& title, const QString& text) {
    return Answer([&] { return boxes_.AskYesNoTitled(title, text); });
}

void HeldDialogs::ErrorReport(const QString& text) {
    if (PostedFromElsewhere(true, text))
        return;
    if (holds_ > 0) {
        waiting_.push_back({true, text});
        return;
    }
    boxes_.ErrorReport(text);
}

void HeldDialogs::Release() {
    if (--holds_ > 0 || waiting_.empty())
        return;
    // Shown from the event loop, one after the other, once the handler that held them has
    // returned; until then they are waited for as the jobs are (a box a job's outcome raised
    // during a tick comes with that job).
    QMetaObject::invokeMethod(
        &context_,
        [this, boxes = std::exchange(waiting_, {}),
         pending = std::make_shared<std::optional<PendingWork>>(std::in_place)] {
            pending->reset();
            for (const Waiting& box : boxes) {
                if (box.error)
                    ErrorReport(box.text);
                else
                    Message(box.text);
            }
        },
        Qt::QueuedConnection);
}

} // namespace orv
