#pragma once
// What the command post shows and asks of the main window: its panel at the status bar's end,
// the working video frequency it publishes, and the operator's dialog of its settings. The
// main window's CommandPostPanel implements it; the command post never reaches a widget.

#include "post/PostSettings.h"

#include <QString>

#include <optional>

namespace app {

// What the operator chose in the dialog.
struct PostChoice {
    post::PostSettings settings;
    bool passwordTyped = false; // the password field was typed in
    QString password;
};

class CommandPostView {
public:
    virtual ~CommandPostView() = default;

    // The panel, made the first time it is shown.
    virtual void ShowPostPanel(const QString& text, const QString& toolTip) = 0;
    virtual void HidePostPanel() = 0;
    // The working video frequency as the main window's list shows it.
    virtual QString VideoFrequency() const = 0;
    // The dialog on the settings as they are kept; nothing when the operator cancelled it.
    virtual std::optional<PostChoice> AskPostSettings(const post::PostSettings& kept) = 0;
};

} // namespace app
