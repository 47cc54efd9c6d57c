#pragma once
// The command post as the main window shows it: a panel at the end of its status bar, the
// frequency of its video list, the settings dialog over it.

#include "app/CommandPostView.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>

namespace app {

class CommandPostPanel : public CommandPostView {
public:
    // window: the dialog's parent; statusBar: where the panel goes; frequencies: the working
    // video frequency list.
    CommandPostPanel(QWidget& window, QStatusBar& statusBar, const QComboBox& frequencies)
        : window_(window), statusBar_(statusBar), frequencies_(frequencies) {}

    void ShowPostPanel(const QString& text, const QString& toolTip) override;
    void HidePostPanel() override;
    QString VideoFrequency() const override { return frequencies_.currentText(); }
    std::optional<PostChoice> AskPostSettings(const post::PostSettings& kept) override;

private:
    QWidget& window_;
    QStatusBar& statusBar_;
    const QComboBox& frequencies_;
    QPointer<QLabel> indicator_;
};

} // namespace app
