#pragma once
// The programming's view in the main window's controls.

#include "channels/ProgrammingView.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

namespace channels {

struct ProgrammingControls {
    QCheckBox* CheckBox2 = nullptr; // "Не оновлювати таблицю"
    QProgressBar* ProgressBar1 = nullptr;
    QLineEdit* EditLineIDHex = nullptr;
    QTimer* TimerReadStatus = nullptr; // the status poll
};

class ProgrammingPanel : public ProgrammingView {
public:
    explicit ProgrammingPanel(ProgrammingControls controls) : controls_(controls) {}

    bool KeepTable() const override { return controls_.CheckBox2->isChecked(); }
    QString LineIdHex() const override { return controls_.EditLineIDHex->text(); }
    void ShowProgress(int value) override { controls_.ProgressBar1->setValue(value); }
    bool PollRunning() const override { return controls_.TimerReadStatus->isActive(); }
    void StopPoll() override { controls_.TimerReadStatus->stop(); }
    void StartPoll() override { controls_.TimerReadStatus->start(); }

private:
    ProgrammingControls controls_;
};

} // namespace channels
