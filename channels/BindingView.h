#pragma once
// What binding a subscriber shows and reads: the "Частоти" panel's binding choices and the line
// identifier, the status poll's timer, and the binding window with its indicator, its lines and
// its once-a-second timer. BindingPanel shows it in the real controls; tests may record it.

#include "ui/LedPictures.h"

#include <QString>
#include <QStringList>

namespace channels {

class BindingView {
public:
    virtual ~BindingView() = default;

    // "Мультиабонент" is checked.
    virtual bool MultiSubscriber() const = 0;
    // The checked subscriber number, 1..8; 0 when none is.
    virtual int CheckedNumber() const = 0;
    // The number buttons can be picked, or not.
    virtual void EnableNumbers(bool enabled) = 0;
    // Checks the number 1; its handler runs as for a click when it was not checked.
    virtual void CheckFirstNumber() = 0;
    // The line identifier as its hex edit shows it.
    virtual QString LineIdHex() const = 0;

    // The status poll's timer.
    virtual void StopPoll() = 0;
    virtual void StartPoll() = 0;

    // Shows the binding window centred on the main window; one that was hidden runs its
    // FormShow.
    virtual void ShowWindow() = 0;
    // Replaces the window's lines.
    virtual void ShowLines(const QStringList& lines) = 0;
    virtual void ShowIndicator(ui::LedPicture picture) = 0;
    // The window's once-a-second timer, whose ticks ask the base.
    virtual void StartTicks() = 0;
    virtual void StopTicks() = 0;
};

} // namespace channels
