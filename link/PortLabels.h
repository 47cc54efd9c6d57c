#pragma once
// What the system knows of the device behind each COM number, for port lists and tool tips:
// "COM1 — /dev/ttyUSB0 — FTDI FT232R USB UART A1B2C3". A port of a port folder shows the
// target of its link. Only for naming: the data path never goes through the system's port
// information.

#include "link/PortNames.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orv {

class PortLabels {
public:
    // Takes one look at the system's serial ports.
    explicit PortLabels(const PortMap& ports);

    QString Label(int com) const;

private:
    struct Known {
        QString location; // the system device, /dev/ttyUSB0 or COM1
        QString description;
    };

    const PortMap& ports_;
    std::vector<Known> known_;
};

} // namespace orv
