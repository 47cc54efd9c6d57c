#pragma once
// A status bar made of fixed-width text panels addressed by index; the last one fills the rest
// of the bar. Each panel label is named
// "<bar name>.<index>" so that scenario lines can read it.

#include <QLabel>
#include <QStatusBar>

#include <vector>

namespace ui {

class StatusPanels : public QStatusBar {
    Q_OBJECT
public:
    StatusPanels(const QString& name, const std::vector<int>& widths, QWidget* parent = nullptr);

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    // Out-of-range indices are ignored (reads give an empty text).
    void SetPanelText(int index, const QString& text);
    QString PanelText(int index) const;

private:
    std::vector<QLabel*> panels_;
};

} // namespace ui
