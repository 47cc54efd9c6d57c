#pragma once
// The commands sent from the service terminal, newest first and each once, kept across runs in
// the user's settings, and a walk through them for the command box's Up and Down keys.

#include "console/ConsoleSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace terminal {

// Where the commands are kept: the console's user settings.
using orv::kSettingsApplication;
using orv::kSettingsOrganisation;
inline const QString kSettingsKey = QStringLiteral("terminal/commands");

class CommandHistory {
public:
    // How many commands are kept.
    static constexpr int kMaxCommands = 50;

    // Reads the commands of earlier runs from the application's settings.
    CommandHistory();

    const QStringList& Commands() const { return commands_; }

    // command was sent: it becomes the newest (an earlier copy is dropped), the oldest beyond
    // kMaxCommands go, and the settings are written. A blank command, or one that carries the
    // video-link password, is not kept. Ends a walk.
    void Add(const QString& command);

    // One step of a walk: Older from the text being typed goes to the newest command, then on
    // towards the oldest (nothing past it); Newer goes back, and past the newest returns the
    // text that was being typed. Nothing when there is no step to take.
    std::optional<QString> Older(const QString& typed);
    std::optional<QString> Newer();
    // The walk starts again from the newest command at the next Older.
    void EndWalk() { position_ = -1; }

private:
    QStringList commands_;
    int position_ = -1; // the command shown, -1 when not walking
    QString typed_;     // what was in the box when the walk began
};

} // namespace terminal
