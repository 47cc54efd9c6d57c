#pragma once
// Where the console keeps what it remembers between runs: its user settings,
// ~/.config/orvenna-desk/orvenna-desk.conf (the organisation is not set for the whole program:
// it would move the working folder that the standard paths name).

#include <QSettings>
#include <QString>

namespace orv {

inline const QString kSettingsOrganisation = QStringLiteral("orvenna-desk");
inline const QString kSettingsApplication = QStringLiteral("orvenna-desk");

inline QSettings ConsoleSettings() {
    return QSettings(QSettings::UserScope, kSettingsOrganisation, kSettingsApplication);
}

// An on/off choice of the operator's kept under key; off when never set.
inline bool SwitchedOn(const QString& key) {
    return ConsoleSettings().value(key, false).toBool();
}
inline void Switch(const QString& key, bool on) {
    ConsoleSettings().setValue(key, on);
}

} // namespace orv
