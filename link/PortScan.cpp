#include "link/PortScan.h"

#include "link/Pauses.h"
#include "link/PortNames.h"
#include "link/SerialPort.h"

namespace orv {

void ScanComPorts(PortList& list, ExchangeLog& log) {
    log.ClearLog();
    list.Clear();
    log.AppendLogLine("Визначаємо перелік вільних COM-портів");
    log.AppendLogLine(QString());
    ListFreePorts(list, log);
    log.AppendLogLine(QString());
    DelayProcessingEvents(500);
}

void ListFreePorts(PortList& list, ExchangeLog& log) {
    for (int n = 1; n <= kLastScannedPort; ++n) {
        if (!ComPortIsFree(n))
            continue;
        list.Add(QString::number(n));
        log.AppendLogLine(QStringLiteral("ComPort № - ") + QString::number(n));
    }
}

} // namespace orv
