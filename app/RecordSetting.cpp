#include "app/RecordSetting.h"

#include "console/ConsoleSettings.h"

namespace app {

namespace {

const QString kLogfileKey = QStringLiteral("record/logfile");

} // namespace

bool LogfileRemembered() {
    return orv::SwitchedOn(kLogfileKey);
}

void RememberLogfile(bool on) {
    orv::Switch(kLogfileKey, on);
}

} // namespace app
