#include "terminal/CommandHistory.h"

#include "link/PasswordMask.h"

#include <QSettings>

namespace terminal {

namespace {

// A command that carries the video-link password is sent but never remembered: the settings
// file is plain text.
bool Kept(const QString& command) {
    return !command.trimmed().isEmpty() && orv::MaskPasswords(command) == command;
}

} // namespace

CommandHistory::CommandHistory() {
    // The settings are the user's: whatever they hold is taken as text, blanks, repeats and
    // passwords dropped, the length bounded. A password kept by an earlier version is removed
    // from the file at once.
    QSettings settings(QSettings::UserScope, kSettingsOrganisation, kSettingsApplication);
    const QStringList stored = settings.value(kSettingsKey).toStringList();
    bool passwordStored = false;
    for (const QString& command : stored) {
        passwordStored = passwordStored || orv::MaskPasswords(command) != command;
        if (commands_.size() < kMaxCommands && Kept(command) && !commands_.contains(command))
            commands_ << command;
    }
    if (passwordStored)
        settings.setValue(kSettingsKey, commands_);
}

void CommandHistory::Add(const QString& command) {
    EndWalk();
    if (!Kept(command))
        return;
    commands_.removeAll(command);
    commands_.prepend(command);
    while (commands_.size() > kMaxCommands)
        commands_.removeLast();
    QSettings(QSettings::UserScope, kSettingsOrganisation, kSettingsApplication)
        .setValue(kSettingsKey, commands_);
}

std::optional<QString> CommandHistory::Older(const QString& typed) {
    if (position_ + 1 >= commands_.size())
        return std::nullopt;
    if (position_ < 0)
        typed_ = typed;
    return commands_[++position_];
}

std::optional<QString> CommandHistory::Newer() {
    if (position_ < 0)
        return std::nullopt;
    --position_;
    return position_ < 0 ? typed_ : commands_[position_];
}

} // namespace terminal
