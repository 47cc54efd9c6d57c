#pragma once
// The scan buttons: the free ports listed in a drop-down list and in the log, as a job of a
// device link.

#include "ui/ComboPortList.h"

#include "console/Console.h"
#include "console/PortScan.h"

namespace ui {

// Clears the log and list, lists the free ports of COM1..COM<lastPort> in both, then pauses
// 500 ms, on link's thread (ScanComPorts); an error that stops it is reported.
void ScanPortsOnLink(orv::Console& console, orv::DeviceLink& link, ComboPortList list,
                     int lastPort = orv::kLastScannedPort);

} // namespace ui
