#pragma once
// A UART1 speed as the operator chose it in a speed list: the item's index (the speed command
// takes it) and its text (the journal records it).

#include <QString>

namespace extended {

struct UartChoice {
    int index = -1;
    QString text;
};

} // namespace extended
