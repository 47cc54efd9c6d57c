#pragma once
// Whether the operator keeps the session record on (the main window's "Logfile" box), kept across
// runs in the console's own settings, next to the terminal's commands. Off when never set.

namespace app {

bool LogfileRemembered();
void RememberLogfile(bool on);

} // namespace app
