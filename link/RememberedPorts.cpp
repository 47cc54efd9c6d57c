#include "link/RememberedPorts.h"

#include "link/ConsoleSettings.h"

#include <QSettings>

namespace orv {

namespace {

QString Key(const QString& device) {
    return QStringLiteral("ports/") + device;
}

constexpr int kLastPort = 127;

} // namespace

int RememberedPort(const QString& device) {
    bool ok = false;
    const int com = QSettings(QSettings::UserScope, kSettingsOrganisation, kSettingsApplication)
                        .value(Key(device))
                        .toInt(&ok);
    return ok && com >= 1 && com <= kLastPort ? com : 0;
}

void RememberPort(const QString& device, int com) {
    QSettings(QSettings::UserScope, kSettingsOrganisation, kSettingsApplication)
        .setValue(Key(device), com);
}

} // namespace orv
