#include "ui/RecordingDialogs.h"

namespace ui {

QString EscapeLine(const QString& text) {
    static const char kHex[] = "0123456789abcdef";
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\r')) {
            out += QStringLiteral("\\r");
        } else if (c == QLatin1Char('\t')) {
            out += QStringLiteral("\\t");
        } else if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            // C0 and C1 controls and DEL: a terminal would act on them, and a NUL would end
            // the printed line.
            out += QStringLiteral("\\x");
            out += QLatin1Char(kHex[u >> 4]);
            out += QLatin1Char(kHex[u & 0x0F]);
        } else {
            out += c;
        }
    }
    return out;
}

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
