#pragma once
// A port scan's list shown in a drop-down list.

#include "link/PortScan.h"

#include <QComboBox>

namespace ui {

class ComboPortList : public orv::PortList {
public:
    explicit ComboPortList(QComboBox& combo) : combo_(combo) {}

    void Clear() override { combo_.clear(); }
    // The new entry becomes the shown one when the list was empty.
    void Add(const QString& text) override { combo_.addItem(text); }

    QComboBox& Combo() const { return combo_; }

private:
    QComboBox& combo_;
};

} // namespace ui
