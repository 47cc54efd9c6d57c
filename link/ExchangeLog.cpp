#include "link/ExchangeLog.h"

#include "link/PasswordMask.h"
#include "link/TextHelpers.h"

namespace orv {

void ExchangeLog::ClearLog() {
    lines_.clear();
    emit Cleared();
}

void ExchangeLog::AppendLogLine(const QString& text) {
    lines_.push_back(LogLine{MaskPasswords(text), style_});
    emit LineAppended(lines_.back());
}

void ExchangeLog::AppendLogLine(std::string_view deviceText) {
    AppendLogLine(FromCp1251(EscapeControlBytes(deviceText)));
}

void ExchangeLog::SetLogStyle(std::optional<LogColour> colour, bool addBold,
                              std::optional<int> size) {
    if (colour)
        style_.colour = *colour;
    if (addBold)
        style_.bold = true;
    if (size)
        style_.size = *size;
}

} // namespace orv
