#include "console/ConsoleSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace orv {

namespace {

// The settings file's path, learnt without reading it: a QSettings reads its file as it is
// made, so a sibling name that nothing holds is asked instead.
QString SettingsPath() {
    const QSettings sibling(QSettings::UserScope, kSettingsOrganisation,
                            kSettingsApplication + QStringLiteral("-place"));
    const QFileInfo place(sibling.fileName());
    return place.dir().filePath(kSettingsApplication + QLatin1Char('.') + place.suffix());
}

// Where the settings go for the rest of the run once the file was found odd.
struct StandIn {
    QTemporaryDir folder;
    QString problem;
};
std::unique_ptr<StandIn> standIn;

} // namespace

QSettings ConsoleSettings() {
    if (!standIn) {
        const QString path = SettingsPath();
        const QFileInfo file(path);
        if (!file.exists() || file.isFile())
            return QSettings(QSettings::UserScope, kSettingsOrganisation, kSettingsApplication);
        standIn = std::make_unique<StandIn>();
        standIn->problem =
            QStringLiteral("Налаштування не прочитано: %1 не звичайний файл. Консоль працює з "
                           "типовими налаштуваннями і не змінює цей файл.")
                .arg(QDir::toNativeSeparators(path));
    }
    return QSettings(standIn->folder.filePath(QStringLiteral("settings.conf")),
                     QSettings::IniFormat);
}

QString SettingsProblem() {
    return standIn ? standIn->problem : QString();
}

} // namespace orv
