#include "console/PortScan.h"

#include "link/Pauses.h"
#include "link/PortLabels.h"
#include "link/PortNames.h"
#include "link/SerialPort.h"

namespace orv {

void ScanComPorts(const PortMap& ports, PortList& list, ExchangeLog& log, int lastPort) {
    log.ClearLog();
    list.Clear();
    log.AppendLogLine("Визначаємо перелік вільних COM-портів");
    log.AppendLogLine(QString());
    ListFreePorts(ports, list, log, lastPort);
    log.AppendLogLine(QString());
    SleepMs(500);
}

void ListFreePorts(const PortMap& ports, PortList& list, ExchangeLog& log, int lastPort) {
    const PortLabels labels(ports);
    for (int n = 1; n <= lastPort; ++n) {
        if (!ComPortIsFree(ports, n))
            continue;
        list.AddNamed(QString::number(n), labels.Label(n));
        log.AppendLogLine(QStringLiteral("ComPort № - ") + QString::number(n));
    }
}

} // namespace orv
