#include "journal/HeldDialogs.h"

#include <QMetaObject>

#include <utility>

namespace orv {

void HeldDialogs::Message(const QString& text) {
    if (holds_ > 0) {
        waiting_.push_back({false, text});
        return;
    }
    boxes_.Message(text);
}

bool HeldDialogs::AskYesNo(const QString& text) {
    return boxes_.AskYesNo(text);
}

bool HeldDialogs::AskYesNoTitled(const QString& title, const QString& text) {
    return boxes_.AskYesNoTitled(title, text);
}

void HeldDialogs::ErrorReport(const QString& text) {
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
    // returned.
    QMetaObject::invokeMethod(
        &context_,
        [this, boxes = std::exchange(waiting_, {})] {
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
