#pragma once
// Binding a subscriber: the base is put into its binding mode for one subscriber number, the
// binding window asks the operator to power-cycle the subscriber and asks the base once a second
// until it reports the tables taken; closing the window ends the mode. The status poll is held
// off meanwhile. Every exchange runs as a job of the base link with the values it was given;
// what it came to is shown here, through the binding's view.

#include "channels/BindingView.h"

#include "console/Console.h"

#include <QObject>

#include <string>

namespace channels {

class SubscriberBinding : public QObject {
    Q_OBJECT
public:
    static constexpr int kReplyLimit = 256;

    SubscriberBinding(orv::Console& console, BindingView& view) : console_(console), view_(view) {}

    // CheckBox_PRG_Multi_ABNClick and RB_PRG_ABN_1Click: the subscriber number to bind.
    void MultiSubscriberToggled();
    void NumberChosen();
    int BindSubscriberNumber() const { return number_; }
    // "PRG_ABN:0" + the number, or "PRG_ABN:01" without "Мультиабонент".
    std::string BindCommand() const;

    // SBSaveFromSlaveClick: transmission off, the line identifier and the binding mode go to the
    // base; then the binding window shows.
    void Start();
    // The binding window's FormShow, Timer1Timer and FormClose. A tick that comes while the
    // previous tick's ask is still out is skipped: the base is never asked twice at once.
    void FormShow();
    void Timer1Timer();
    void FormClose();

    int IndicatorPhase() const { return phase_; }

private:
    orv::Console& console_;
    BindingView& view_;
    int number_ = 1;
    int phase_ = 1;       // BindIndicatorPhase: red on the next tick when non-zero
    bool asking_ = false; // a tick's ask of the base is queued or running
};

} // namespace channels
