#include "ui/RecordingDialogs.h"

namespace ui {

void RecordingDialogs::Message(const QString& text) {
    print_(QStringLiteral("message: ") + EscapeLine(text));
}

bool RecordingDialogs::AskYesNo(const QString& text) {
    print_(QStringLiteral("message: ") + EscapeLine(text));
    if (answers_.empty())
        return false;
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

void RecordingDialogs::ErrorReport(const QString& text) {
    print_(QStringLiteral("error: ") + EscapeLine(text));
}

} // namespace ui
