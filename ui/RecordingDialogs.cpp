/*
 * Each box becomes one prefixed line, passed to the printer and then to the observer if there is
 * one; a question uses up the oldest queued answer.
 */
#include "ui/RecordingDialogs.h"

namespace ui {

void RecordingDialogs::Print(const QString& line) {
    print_(line);
    if (observer_)
        observer_(line);
}

void RecordingDialogs::Message(const QString& text) {
    Print(QStringLiteral("message: ") + EscapeLine(text));
}

bool RecordingDialogs::AskYesNo(const QString& text) {
    Print(QStringLiteral("message: ") + EscapeLine(text));
    if (answers_.empty())
        return false;
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

void RecordingDialogs::ErrorReport(const QString& text) {
    Print(QStringLiteral("error: ") + EscapeLine(text));
}

} // namespace ui
