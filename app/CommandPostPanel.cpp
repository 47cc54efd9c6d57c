/*
 * Shows the command post's state in a status bar label that is created on first use and then
 * reused, and runs the settings dialog.
 */
#include "app/CommandPostPanel.h"

#include "app/CommandPostDialog.h"

namespace app {

void CommandPostPanel::ShowPostPanel(const QString& text, const QString& toolTip) {
    if (!indicator_) {
        indicator_ = new QLabel(&statusBar_);
        indicator_->setObjectName(QStringLiteral("CommandPostIndicator"));
        statusBar_.addPermanentWidget(indicator_);
    }
    indicator_->setText(text);
    indicator_->setToolTip(toolTip);
    indicator_->show();
}

void CommandPostPanel::HidePostPanel() {
    // The pointer is null before the first showing and again if the status bar has deleted the
    // label.
    if (indicator_)
        indicator_->hide();
}

std::optional<PostChoice> CommandPostPanel::AskPostSettings(const post::PostSettings& kept) {
    CommandPostDialog dialog(kept, &window_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PostChoice{dialog.Settings(), dialog.PasswordTyped(), dialog.Password()};
}

} // namespace app
