#pragma once
// The video-link password never leaves the console in the clear: wherever its command forms
// appear in a text that is logged, shown, printed or written ("VL_PASW:" and "ATSP" followed by
// its digits, also cut short), the digits show as asterisks. The rule needs no knowledge of the
// password itself, so a late echo under any command is masked as well.

#include <QString>

#include <string>

namespace orv {

// The text with the digits of every password command form replaced by '*'. "ATSP" carries
// the password twice, separated by a comma; both are masked.
QString MaskPasswords(const QString& text);
std::string MaskPasswords(std::string text);

} // namespace orv
