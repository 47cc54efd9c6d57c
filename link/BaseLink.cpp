#include "link/BaseLink.h"

#include "link/Commands.h"

namespace orv {

bool BaseLink::OpenPort(const PortMap& ports, int com) {
    if (!OpenComPort(ports, com, port_, ComBaudRate))
        return false;
    port_.resync = &kModemResync;
    return true;
}

bool BaseLink::ClosePort() {
    return CloseComPort(port_);
}

void BaseLink::Identified() {
    connected_ = true;
    polled_ = true;
    emit Changed(Change::Identified);
}

void BaseLink::Opened() {
    connected_ = true;
    emit Changed(Change::Opened);
}

void BaseLink::Closed() {
    connected_ = false;
    emit Changed(Change::Closed);
}

void BaseLink::Lost() {
    if (!port_.empty())
        CloseComPort(port_);
    connected_ = false;
    radioLinkOn_ = false;
    emit Changed(Change::Lost);
}

void BaseLink::Abandoned() {
    polled_ = false;
    Lost();
}

void BaseLink::Disconnected() {
    radioLinkOn_ = false;
    if (connected_) {
        connected_ = false;
        polled_ = false;
    }
    emit Changed(Change::Disconnected);
}

} // namespace orv
