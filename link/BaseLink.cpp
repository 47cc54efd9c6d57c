/*
 * Keeps the polling and radio flags in step with the base's connection as it is found, lost or let
 * go.
 */
#include "link/BaseLink.h"

namespace orv {

bool BaseLink::OpenPort(const PortMap& ports, int com) {
    if (!OpenComPort(ports, com, Port(), ComBaudRate))
        return false;
    Port().resync = resync_;
    return true;
}

bool BaseLink::ClosePort() {
    return CloseComPort(Port());
}

void BaseLink::Identified() {
    polled_ = true;
    DeviceLink::Identified();
}

void BaseLink::Drop() {
    DeviceLink::Drop();
    radioLinkOn_ = false;
}

void BaseLink::Abandoned() {
    // Drop leaves polled_ alone, so a plain loss keeps the poll flag while an abandoned connection
    // clears it.
    polled_ = false;
    Drop();
    Announce(Change::Lost);
}

void BaseLink::Disconnected() {
    radioLinkOn_ = false;
    if (Connected()) {
        SetConnected(false);
        polled_ = false;
    }
    Announce(Change::Disconnected);
}

} // namespace orv
