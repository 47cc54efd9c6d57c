#pragma once
// Binding a subscriber: the base is put into its binding mode for one subscriber number, the
// binding window asks the operator to power-cycle the subscriber and polls the base once a
// second until it reports the tables taken; closing the window ends the mode. The status poll
// is held off meanwhile.

#include "channels/TForm3.h"

#include "console/Console.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <array>
#include <string>

namespace channels {

struct BindingControls {
    QWidget* mainWindow = nullptr;               // the binding window is centred on it
    QCheckBox* CheckBox_PRG_Multi_ABN = nullptr; // "Мультиабонент"
    std::array<QRadioButton*, 8> RB_PRG_ABN{};   // "1".."8"
    QLineEdit* EditLineIDHex = nullptr;
    QTimer* TimerReadStatus = nullptr; // the status poll
};

class SubscriberBinding {
public:
    static constexpr int kReplyLimit = 256;

    SubscriberBinding(orv::Console& console, TForm3& window, BindingControls controls);

    // CheckBox_PRG_Multi_ABNClick and RB_PRG_ABN_1Click: the subscriber number to bind.
    void MultiSubscriberToggled();
    void NumberChosen();
    int BindSubscriberNumber() const { return number_; }
    // "PRG_ABN:0" + the number, or "PRG_ABN:01" without "Мультиабонент".
    std::string BindCommand() const;

    // SBSaveFromSlaveClick.
    void Start();
    // The binding window's FormShow, Timer1Timer and FormClose.
    void FormShow();
    void Timer1Timer();
    void FormClose();

    int IndicatorPhase() const { return phase_; }

private:
    // Sends a probe and logs request and outcome; with sinceNs given, an answered probe adds
    // the milliseconds since that moment as a real number.
    void LogProbe(std::string_view command, const long long* sinceNs);

    orv::Console& console_;
    TForm3& window_;
    BindingControls controls_;
    int number_ = 1;
    int phase_ = 1; // BindIndicatorPhase: red on the next tick when non-zero
};

} // namespace channels
