/*
 * Keeps the exchange log on its own thread. A public call made there runs its private counterpart
 * directly, after Elsewhere has delivered the calls still queued; from another thread, Post queues
 * that counterpart. Line text and style change only in the private methods, so they need no lock.
 */
#include "journal/ExchangeLog.h"

#include "protocol/PasswordMask.h"
#include "protocol/TextHelpers.h"

#include <QCoreApplication>
#include <QThread>

namespace orv {

bool ExchangeLog::Elsewhere() {
    if (QThread::currentThread() != thread())
        return true;
    // What the links' jobs logged before comes first.
    if (posted_.load() > 0)
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    return false;
}

template <typename Call> void ExchangeLog::Post(Call call) {
    // Raised before queuing, so the log's thread cannot find zero while a call is already waiting.
    ++posted_;
    QMetaObject::invokeMethod(
        this,
        [this, call = std::move(call)]() mutable {
            // The queued call goes to Append, not AppendLogLine: with A and B queued, A would find
            // posted_ at 1 in Elsewhere and deliver B ahead of itself.
            --posted_;
            call();
        },
        Qt::QueuedConnection);
}

void ExchangeLog::ClearLog() {
    if (Elsewhere())
        return Post([this] { Clear(); });
    Clear();
}

void ExchangeLog::AppendLogLine(const QString& text) {
    if (Elsewhere())
        return Post([this, text] { Append(text); });
    Append(text);
}

void ExchangeLog::SetLogStyle(std::optional<LogColour> colour, bool addBold,
                              std::optional<int> size) {
    if (Elsewhere())
        return Post([this, colour, addBold, size] { SetStyle(colour, addBold, size); });
    SetStyle(colour, addBold, size);
}

void ExchangeLog::Clear() {
    lines_.clear();
    emit Cleared();
}

void ExchangeLog::Append(const QString& text) {
    // Masked before storing, so neither lines_ nor the signal's receivers get the unmasked text.
    lines_.push_back(LogLine{MaskPasswords(text), style_});
    emit LineAppended(lines_.back());
}

void ExchangeLog::SetStyle(std::optional<LogColour> colour, bool addBold, std::optional<int> size) {
    if (colour)
        style_.colour = *colour;
    if (addBold)
        style_.bold = true;
    if (size)
        style_.size = *size;
}

void ExchangeLog::AppendLogLine(std::string_view deviceText) {
    AppendLogLine(FromCp1251(EscapeControlBytes(deviceText)));
}

void AppendInRed(ExchangeLog& log, std::initializer_list<QString> lines) {
    const LogColour kept = log.CurrentStyle().colour;
    log.SetLogStyle(LogColour::Red);
    for (const QString& line : lines)
        log.AppendLogLine(line);
    log.SetLogStyle(kept);
}

} // namespace orv
