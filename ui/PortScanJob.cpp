#include "ui/PortScanJob.h"

#include "ui/Guarded.h"

#include "console/PortListMirror.h"

namespace ui {

void ScanPortsOnLink(orv::Console& console, orv::DeviceLink& link, ComboPortList list,
                     int lastPort) {
    QComboBox* combo = &list.Combo();
    orv::PortListMirror<ComboPortList> mirror(list, combo, &link);
    const orv::PortMap* ports = &console.ports;
    orv::ExchangeLog* log = &console.log;
    // The job works on copies and pointers, not on this function's locals; console must outlive
    // it.
    link.Run(
        combo,
        [=]() mutable {
            orv::ScanComPorts(*ports, mirror, *log, lastPort);
            return true;
        },
        [&console](orv::JobOutcome<bool>& outcome) {
            Guarded(console.dialogs, [&] { outcome.Get(); });
        });
}

} // namespace ui
