/*
 * Builds one sunken label per width and keeps them in a vector, whose positions are the panel
 * indices used for reading and writing texts.
 */
#include "ui/StatusPanels.h"

namespace ui {

StatusPanels::StatusPanels(const QString& name, const std::vector<int>& widths, QWidget* parent)
    : QStatusBar(parent) {
    setObjectName(name);
    setSizeGripEnabled(false);
    for (size_t i = 0; i < widths.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(name + QLatin1Char('.') + QString::number(i));
        // The last panel fills the rest of the bar.
        const bool last = i + 1 == widths.size();
        // With widths {80, 120}, panel 0 stays 80 wide with stretch 0, while panel 1 is at least
        // 120 wide and, with stretch 1, takes the remaining space.
        if (last)
            panel->setMinimumWidth(widths[i]);
        else
            panel->setFixedWidth(widths[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        addWidget(panel, last ? 1 : 0);
        panels_.push_back(panel);
    }
}

void StatusPanels::SetPanelText(int index, const QString& text) {
    if (index >= 0 && index < PanelCount())
        panels_[static_cast<size_t>(index)]->setText(text);
}

QString StatusPanels::PanelText(int index) const {
    if (index < 0 || index >= PanelCount())
        return {};
    return panels_[static_cast<size_t>(index)]->text();
}

} // namespace ui
