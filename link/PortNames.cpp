#include "link/PortNames.h"

#include <cstdlib>

namespace orv {

namespace {
std::string g_directory;
}

void SetPortDirectory(const std::string& directory) {
    g_directory = directory;
}

const std::string& PortDirectory() {
    return g_directory;
}

void UsePortDirectoryFromEnvironment() {
    if (!g_directory.empty())
        return;
    if (const char* dir = std::getenv("ORVENNA_PORT_DIR"); dir && *dir)
        g_directory = dir;
}

std::string ComPortPath(int portNumber) {
    if (portNumber < 1)
        return {};
    if (!g_directory.empty())
        return g_directory + "/COM" + std::to_string(portNumber);
    if (portNumber <= 16)
        return "/dev/ttyUSB" + std::to_string(portNumber - 1);
    if (portNumber <= 32)
        return "/dev/ttyACM" + std::to_string(portNumber - 17);
    if (portNumber <= kLastScannedPort)
        return "/dev/ttyS" + std::to_string(portNumber - 33);
    return {};
}

} // namespace orv
