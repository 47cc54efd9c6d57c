#pragma once
// What the base station column of the extended window shows: the SKP value and the UART1
// speed read at the base's connection.

#include <QString>

namespace extended {

class BaseColumnView {
public:
    virtual ~BaseColumnView() = default;

    virtual void ShowSkp(const QString& skp) = 0;
    // The speed as the base sent it (kept in the hidden edit) ...
    virtual void ShowUartSpeedText(const QString& speedText) = 0;
    // ... and the list item it names; setting it from code sends nothing.
    virtual void ShowUartIndex(int index) = 0;
};

} // namespace extended
