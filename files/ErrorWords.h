#pragma once
// The console's own words (Ukrainian) for what stops a file from being made or written, as the
// operator reads them in the log pane.

#include <QString>

namespace files {

// The words for an error number: the usual ones in the console's language ("немає місця на
// диску"), any other as "системна помилка N (the system's text)".
QString ErrorWords(int error);

} // namespace files
