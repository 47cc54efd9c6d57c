#pragma once
// What the system knows of the device behind each COM number, for port lists and tool tips:
// "COM1 — /dev/ttyUSB0 — FTDI FT232R USB UART A1B2C3". A port of a port folder shows the
// target of its link. Only for naming: the data path never goes through the system's port
// information.

#include "link/PortNames.h"
#include "link/SystemPorts.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orv {

class PortLabels {
public:
    // Takes one look at the system's serial ports.
    explicit PortLabels(const PortMap& ports);
    // Names the ports from what is given instead.
    PortLabels(const PortMap& ports, std::vector<SystemPort> known);

    QString Label(int com) const;

private:
    const PortMap& ports_;
    std::vector<SystemPort> known_;
};

} // namespace orv
