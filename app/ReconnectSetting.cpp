#include "app/ReconnectSetting.h"

#include "link/ConsoleSettings.h"

#include <QSettings>

namespace app {

namespace {

const QString kAutomaticKey = QStringLiteral("reconnect/automatic");

} // namespace

bool AutomaticReconnection() {
    return orv::ConsoleSettings().value(kAutomaticKey, false).toBool();
}

void SetAutomaticReconnection(bool on) {
    orv::ConsoleSettings().setValue(kAutomaticKey, on);
}

} // namespace app
