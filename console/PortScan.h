#pragma once
// The scan of the serial ports that the scan and connect buttons perform.

#include "journal/ExchangeLog.h"
#include "link/PortNames.h"

#include <QString>

namespace orv {

// The drop-down list that a scan fills.
class PortList {
public:
    virtual ~PortList() = default;
    virtual void Clear() = 0;
    virtual void Add(const QString& text) = 0;
    // An entry with what the system knows of its port (PortLabels); a list that shows only
    // the entries ignores the name.
    virtual void AddNamed(const QString& text, const QString& name) {
        static_cast<void>(name);
        Add(text);
    }
};

// Adds every free port of COM1..COM<lastPort> to the list, named as PortLabels names it, and
// logs "ComPort № - n" for each.
void ListFreePorts(const PortMap& ports, PortList& list, ExchangeLog& log,
                   int lastPort = kLastScannedPort);

// Clears the log and the list, lists every free port of COM1..COM<lastPort> in both, then
// pauses 500 ms. It blocks: run it as a link's job (ui/PortScanJob.h).
void ScanComPorts(const PortMap& ports, PortList& list, ExchangeLog& log,
                  int lastPort = kLastScannedPort);

} // namespace orv
