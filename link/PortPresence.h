#pragma once
// Whether a port's device is there at all, asked without opening it: nothing is sent and a port
// another program holds counts as present. The reconnection watch asks it every second to see
// ports appear and vanish. POSIX: the path of COMn exists (a port folder's link must lead to
// a device). Windows: the system knows the name COMn (or the port folder's file exists).

#include "link/PortNames.h"

namespace orv {

bool PortPresent(const PortMap& ports, int com);

} // namespace orv
