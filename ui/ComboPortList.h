#pragma once
// A port scan's list shown in a drop-down list.

#include "console/PortIdentifier.h"
#include "console/PortScan.h"

#include <QComboBox>

namespace ui {

class ComboPortList : public orv::PortList, public orv::PortChoice {
public:
    explicit ComboPortList(QComboBox& combo) : combo_(combo) {}

    void Clear() override { combo_.clear(); }
    // The new entry becomes the shown one when the list was empty.
    void Add(const QString& text) override { combo_.addItem(text); }
    // The entry shows the number; its tool tip names the port.
    void AddNamed(const QString& text, const QString& name) override {
        combo_.addItem(text);
        combo_.setItemData(combo_.count() - 1, name, Qt::ToolTipRole);
    }

    int Count() const override { return combo_.count(); }
    QString Entry(int index) const override { return combo_.itemText(index); }
    void Choose(int index) override { combo_.setCurrentIndex(index); }

    QComboBox& Combo() const { return combo_; }

private:
    QComboBox& combo_;
};

} // namespace ui
