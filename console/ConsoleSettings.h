#pragma once
// Where the console keeps what it remembers between runs: its user settings,
// ~/.config/orvenna-desk/orvenna-desk.conf (the organisation is not set for the whole program:
// it would move the working folder that the standard paths name).
// The file is read only when it is a regular file (or a link to one), or not there yet: a FIFO
// in its place would stop the start-up for ever, a device would be read without end. With
// anything else there the console starts with its defaults, keeps what it is told for this run
// in a temporary file of its own, never touches the odd one, and SettingsProblem says so.

#include <QSettings>
#include <QString>

namespace orv {

inline const QString kSettingsOrganisation = QStringLiteral("orvenna-desk");
inline const QString kSettingsApplication = QStringLiteral("orvenna-desk");

QSettings ConsoleSettings();

// Empty while the settings file is usable; else, once something odd was found in its place,
// the sentence (Ukrainian) that says so, for the rest of the run.
QString SettingsProblem();

// An on/off choice of the operator's kept under key; off when never set.
inline bool SwitchedOn(const QString& key) {
    return ConsoleSettings().value(key, false).toBool();
}
inline void Switch(const QString& key, bool on) {
    ConsoleSettings().setValue(key, on);
}

} // namespace orv
