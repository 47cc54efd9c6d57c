/*
 * Moves a link between connected and not, setting the flag before each announcement so that a
 * directly called slot already reads the new state.
 */
#include "link/DeviceLink.h"

namespace orv {

const char* DeviceKey(Device device) {
    switch (device) {
    case Device::Base:
        return "base";
    case Device::Subscriber:
        return "subscriber";
    case Device::Demodulator:
        return "demodulator";
    }
    return "port";
}

DeviceLink::DeviceLink(Device device, QObject* parent)
    : QObject(parent), device_(device), worker_(QStringLiteral("link ") + DeviceKey(device)) {}

void DeviceLink::Identified() {
    connected_ = true;
    Announce(Change::Identified);
}

void DeviceLink::Opened() {
    connected_ = true;
    Announce(Change::Opened);
}

void DeviceLink::Closed() {
    connected_ = false;
    Announce(Change::Closed);
}

// Off the link's thread, Port() waits for the jobs using the port, so none is cut off by the
// close.
void DeviceLink::Drop() {
    if (!Port().empty())
        CloseComPort(Port());
    connected_ = false;
}

// Drop is virtual: a derived link resets its own state too before Changed, then Lost, go out.
void DeviceLink::StoppedAnswering(int com) {
    Drop();
    Announce(Change::Lost);
    emit Lost(device_, com);
}

void DeviceLink::Disconnected() {
    connected_ = false;
    Announce(Change::Disconnected);
}

} // namespace orv
