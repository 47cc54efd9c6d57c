#include "console/RememberedPorts.h"

#include "console/ConsoleSettings.h"

#include <QSettings>

namespace orv {

namespace {

QString Key(const QString& device) {
    return QStringLiteral("ports/") + device;
}

const QString kSwitchKey = QStringLiteral("ports/remember");

constexpr int kLastPort = 127;

} // namespace

bool RememberingPorts() {
    return SwitchedOn(kSwitchKey);
}

void SetRememberingPorts(bool on) {
    Switch(kSwitchKey, on);
}

int RememberedPort(const QString& device) {
    if (!RememberingPorts())
        return 0;
    bool ok = false;
    const int com = ConsoleSettings().value(Key(device)).toInt(&ok);
    return ok && com >= 1 && com <= kLastPort ? com : 0;
}

void RememberPort(const QString& device, int com) {
    if (!RememberingPorts())
        return;
    ConsoleSettings().setValue(Key(device), com);
}

} // namespace orv
