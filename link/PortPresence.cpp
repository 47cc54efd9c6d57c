#include "link/PortPresence.h"

#include <sys/stat.h>

namespace orv {

bool PortPresent(const PortMap& ports, int com) {
    const std::string path = ports.Path(com);
    struct stat status {};
    // stat follows the link: a link whose device went away is no port.
    return !path.empty() && ::stat(path.c_str(), &status) == 0;
}

} // namespace orv
