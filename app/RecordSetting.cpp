#include "app/RecordSetting.h"

#include "terminal/CommandHistory.h"

#include <QSettings>

namespace app {

namespace {

const QString kLogfileKey = QStringLiteral("record/logfile");

QSettings ConsoleSettings() {
    return QSettings(QSettings::UserScope, terminal::kSettingsOrganisation,
                     terminal::kSettingsApplication);
}

} // namespace

bool LogfileRemembered() {
    return ConsoleSettings().value(kLogfileKey, false).toBool();
}

void RememberLogfile(bool on) {
    ConsoleSettings().setValue(kLogfileKey, on);
}

} // namespace app
