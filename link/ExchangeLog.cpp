/*
 * Holds the log's lines and current style, changed on the log's thread alone. A public method
 * called elsewhere queues a call to itself and returns; run again on the right thread, it passes
 * the check and does the work.
 */
#include "link/ExchangeLog.h"

#include "link/PasswordMask.h"
#include "link/TextHelpers.h"

#include <QThread>

namespace orv {

template <typename Call> bool ExchangeLog::PostedFromElsewhere(Call call) {
    if (QThread::currentThread() == thread())
        return false;
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    return true;
}

void ExchangeLog::ClearLog() {
    if (PostedFromElsewhere([this] { ClearLog(); }))
        return;
    lines_.clear();
    emit Cleared();
}

void ExchangeLog::AppendLogLine(const QString& text) {
    if (PostedFromElsewhere([this, text] { AppendLogLine(text); }))
        return;
    // The style is read when the line is stored, so a style change queued earlier already applies.
    lines_.push_back(LogLine{MaskPasswords(text), style_});
    emit LineAppended(lines_.back());
}

void ExchangeLog::AppendLogLine(std::string_view deviceText) {
    // Converted to an owning QString first, so a queued line does not depend on the caller's
    // bytes.
    AppendLogLine(FromCp1251(EscapeControlBytes(deviceText)));
}

void ExchangeLog::SetLogStyle(std::optional<LogColour> colour, bool addBold,
                              std::optional<int> size) {
    if (PostedFromElsewhere([this, colour, addBold, size] { SetLogStyle(colour, addBold, size); }))
        return;
    if (colour)
        style_.colour = *colour;
    if (addBold)
        style_.bold = true;
    if (size)
        style_.size = *size;
}

} // namespace orv
