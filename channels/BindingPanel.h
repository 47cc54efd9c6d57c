#pragma once
// The binding's view in the real controls: the main window's "Частоти" panel and the binding
// window.

#include "channels/BindingView.h"
#include "channels/TForm3.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <array>

namespace channels {

struct BindingControls {
    QWidget* mainWindow = nullptr;               // the binding window is centred on it
    QCheckBox* CheckBox_PRG_Multi_ABN = nullptr; // "Мультиабонент"
    std::array<QRadioButton*, 8> RB_PRG_ABN{};   // "1".."8"
    QLineEdit* EditLineIDHex = nullptr;
    QTimer* TimerReadStatus = nullptr; // the status poll
};

class BindingPanel : public BindingView {
public:
    BindingPanel(TForm3& window, BindingControls controls) : window_(window), controls_(controls) {}

    bool MultiSubscriber() const override;
    int CheckedNumber() const override;
    void EnableNumbers(bool enabled) override;
    void CheckFirstNumber() override;
    QString LineIdHex() const override;
    void StopPoll() override;
    void StartPoll() override;
    void ShowWindow() override;
    void ShowLines(const QStringList& lines) override;
    void ShowIndicator(ui::LedPicture picture) override;
    void StartTicks() override;
    void StopTicks() override;

private:
    TForm3& window_;
    BindingControls controls_;
};

} // namespace channels
