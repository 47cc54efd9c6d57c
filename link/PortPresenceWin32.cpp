#include "link/PortPresence.h"

#include <windows.h>

#include <string>

namespace orv {

bool PortPresent(const PortMap& ports, int com) {
    const std::string path = ports.Path(com);
    if (path.empty())
        return false;
    if (!ports.Directory().empty())
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    // The names of the system's serial ports; the device behind one is asked for nothing.
    char target[512];
    const std::string name = "COM" + std::to_string(com);
    return QueryDosDeviceA(name.c_str(), target, sizeof target) != 0;
}

} // namespace orv
