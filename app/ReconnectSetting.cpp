/*
 * Reads and writes one stored switch; both functions share the key, so they cannot drift apart.
 */
#include "app/ReconnectSetting.h"

#include "console/ConsoleSettings.h"

namespace app {

namespace {

const QString kAutomaticKey = QStringLiteral("reconnect/automatic");

} // namespace

bool AutomaticReconnection() {
    return orv::SwitchedOn(kAutomaticKey);
}

void SetAutomaticReconnection(bool on) {
    orv::Switch(kAutomaticKey, on);
}

} // namespace app
