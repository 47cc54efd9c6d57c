#include "terminal/CommandHistory.h"

#include <QSettings>

namespace terminal {

CommandHistory::CommandHistory() {
    // The settings are the user's: whatever they hold is taken as text, blanks and repeats
    // dropped, the length bounded.
    const QStringList stored =
        QSettings(QSettings::UserScope, kSettingsOrganisation, kSettingsApplication)
            .value(kSettingsKey)
            .toStringList();
    for (const QString& command : stored) {
        if (commands_.size() >= kMaxCommands)
            break;
        if (!command.trimmed().isEmpty() && !commands_.contains(command))
            commands_ << command;
    }
}

void CommandHistory::Add(const QString& command) {
    EndWalk();
    if (command.trimmed().isEmpty())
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
