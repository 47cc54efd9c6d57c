#pragma once
// A flat toolbar-like button that never takes the focus, so pressing it does not end an edit
// in progress. The caption may hold a line feed (two lines).

#include <QToolButton>

namespace ui {

class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(const QString& caption, QWidget* parent = nullptr);
};

} // namespace ui
