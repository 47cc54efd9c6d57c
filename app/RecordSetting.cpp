#include "app/RecordSetting.h"

#include "link/ConsoleSettings.h"

#include <QSettings>

namespace app {

namespace {

const QString kLogfileKey = QStringLiteral("record/logfile");

} // namespace

bool LogfileRemembered() {
    return orv::ConsoleSettings().value(kLogfileKey, false).toBool();
}

void RememberLogfile(bool on) {
    orv::ConsoleSettings().setValue(kLogfileKey, on);
}

} // namespace app
