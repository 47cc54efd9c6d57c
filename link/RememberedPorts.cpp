#include "link/RememberedPorts.h"

#include "link/ConsoleSettings.h"

#include <QSettings>

namespace orv {

namespace {

QString Key(const QString& device) {
    return QStringLiteral("ports/") + device;
}

// Shares the "ports/" group with the device keys, so no device may be called "remember".
const QString kSwitchKey = QStringLiteral("ports/remember");

constexpr int kLastPort = 127;

} // namespace

bool RememberingPorts() {
    return QSettings(QSettings::UserScope, kSettingsOrganisation, kSettingsApplication)
        .value(kSwitchKey, false)
        .toBool();
}

void SetRememberingPorts(bool on) {
    QSettings(QSettings::UserScope, kSettingsOrganisation, kSettingsApplication)
        .setValue(kSwitchKey, on);
}

int RememberedPort(const QString& device) {
    if (!RememberingPorts())
        return 0;
    bool ok = false;
    const int com = QSettings(QSettings::UserScope, kSettingsOrganisation, kSettingsApplication)
                        .value(Key(device))
                        .toInt(&ok);
    return ok && com >= 1 && com <= kLastPort ? com : 0;
}

void RememberPort(const QString& device, int com) {
    if (!RememberingPorts())
        return;
    QSettings(QSettings::UserScope, kSettingsOrganisation, kSettingsApplication)
        .setValue(Key(device), com);
}

} // namespace orv
