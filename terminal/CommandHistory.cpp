#include "terminal/CommandHistory.h"

#include "protocol/PasswordMask.h"

#include <QSettings>

namespace terminal {

namespace {

// A command that carries the video-link password (its command's name in any case, with any
// separator before the digits) is sent but never remembered: the settings file is plain text.
bool CarriesPassword(const QString& command) {
    return orv::MaskPasswords(command) != command;
}

bool Kept(const QString& command) {
    return !command.trimmed().isEmpty() && !CarriesPassword(command);
}

} // namespace

CommandHistory::CommandHistory() {
    // The settings are the user's: whatever they hold is taken as text, blanks, repeats and
    // passwords dropped, the length bounded. A password kept by an earlier version is removed
    // from the file at once.
    QSettings settings = orv::ConsoleSettings();
    const QStringList stored = settings.value(kSettingsKey).toStringList();
    bool passwordStored = false;
    for (const QString& command : stored) {
        passwordStored = passwordStored || CarriesPassword(command);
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
    orv::ConsoleSettings().setValue(kSettingsKey, commands_);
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
