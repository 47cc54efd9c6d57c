#include "ui/RecordingDialogs.h"

namespace ui {

QString EscapeLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out;
}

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
