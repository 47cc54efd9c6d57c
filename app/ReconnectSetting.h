#pragma once
// Whether the operator lets the console reconnect a lost device by itself (the settings menu's
// "Перепідключати автоматично"), kept across runs in the console's own settings. Off when never
// set.

namespace app {

bool AutomaticReconnection();
void SetAutomaticReconnection(bool on);

} // namespace app
