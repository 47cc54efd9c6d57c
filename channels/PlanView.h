#pragma once
// What the plan generator reads and shows of the main window's "Частоти" panel: the split of
// the transmit and receive channels, the line's identifier, and the four frequency edits with
// the values still being typed into them. PlanPanel stands for the panel's controls; the
// generator never reaches a widget.

#include "channels/FrequencyEdit.h"
#include "channels/PendingField.h"

#include "ui/LabeledEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QString>

#include <array>

namespace channels {

class PlanView {
public:
    virtual ~PlanView() = default;
    // "Розділити TX/RX" is checked.
    virtual bool SplitTxRx() const = 0;
    // The line's identifier as a number, then in hexadecimal.
    virtual void ShowLineId(const QString& number, const QString& hex) = 0;
    virtual PendingField& Frequency(FrequencyEdit edit) = 0;
};

// The controls the generator reads and updates.
struct PlanControls {
    // LabEdFreqMinServ, LabEdFreqMaxServ, LabEdFreqMinWork, LabEdFreqMaxWork, in the order of
    // FrequencyEdit.
    std::array<ui::LabeledEdit*, 4> frequencyEdits{};
    QCheckBox* CheckBox1 = nullptr; // "Розділити TX/RX"
    QLineEdit* EditLineID = nullptr;
    QLineEdit* EditLineIDHex = nullptr;
};

class PlanPanel : public PlanView {
public:
    explicit PlanPanel(const PlanControls& controls)
        : controls_(controls), fields_{LineEditField(*controls.frequencyEdits[0]->Edit()),
                                       LineEditField(*controls.frequencyEdits[1]->Edit()),
                                       LineEditField(*controls.frequencyEdits[2]->Edit()),
                                       LineEditField(*controls.frequencyEdits[3]->Edit())} {}

    bool SplitTxRx() const override { return controls_.CheckBox1->isChecked(); }
    void ShowLineId(const QString& number, const QString& hex) override {
        controls_.EditLineID->setText(number);
        controls_.EditLineIDHex->setText(hex);
    }
    PendingField& Frequency(FrequencyEdit edit) override {
        return fields_[static_cast<size_t>(edit)];
    }

private:
    PlanControls controls_;
    std::array<LineEditField, 4> fields_;
};

} // namespace channels
