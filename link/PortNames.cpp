/*
 * Turns a COM number into a device path, from a port directory when one is set, otherwise from the
 * platform's fixed mapping.
 */
#include "link/PortNames.h"

#include <cstdlib>

namespace orv {

PortMap PortMap::WithEnvironment(std::string directory) {
    if (directory.empty()) {
        // A variable that is set but empty counts as unset, which leaves the system mapping.
        if (const char* dir = std::getenv("ORVENNA_PORT_DIR"); dir && *dir)
            directory = dir;
    }
    return PortMap(std::move(directory));
}

std::string PortMap::Path(int portNumber) const {
    if (portNumber < 1)
        return {};
    // No upper bound applies here: COM70 gives DIR/COM70, while the system mapping returns an
    // empty path.
    if (!directory_.empty())
        return directory_ + "/COM" + std::to_string(portNumber);
#ifdef _WIN32
    if (portNumber <= kLastScannedPort)
        return "\\\\.\\COM" + std::to_string(portNumber);
    return {};
#else
    if (portNumber <= 16)
        return "/dev/ttyUSB" + std::to_string(portNumber - 1);
    if (portNumber <= 32)
        return "/dev/ttyACM" + std::to_string(portNumber - 17);
    if (portNumber <= kLastScannedPort)
        return "/dev/ttyS" + std::to_string(portNumber - 33);
    return {};
#endif
}

} // namespace orv
