#pragma once
// The base station's link: a device link that is also polled and switches the radio link. The
// only writer of those flags; every window and behaviour that connects, loses, disconnects or
// switches the radio link asks it, and the windows show what it announces.

#include "link/DeviceLink.h"
#include "link/PortNames.h"

namespace orv {

class BaseLink : public DeviceLink {
    Q_OBJECT
public:
    // resync: how the base's line is brought back in step after a missing reply (QuietLine.h);
    // every port opened for the base uses it.
    explicit BaseLink(const Resync* resync = nullptr, QObject* parent = nullptr)
        : DeviceLink(Device::Base, parent), resync_(resync) {}

    // The base transmits (the radio link was switched on).
    bool RadioLinkOn() const { return radioLinkOn_; }
    // The status poll reads the base on its ticks (while it is connected).
    bool Polled() const { return polled_; }

    // Opens COMn as the base's port at the standard speed; the flags stay as they are.
    bool OpenPort(const PortMap& ports, int com);
    // Closes the port; the flags stay as they are. False when none was open or closing failed.
    bool ClosePort();

    // A base station answered on the open port: connected and polled.
    void Identified() override;
    // As a loss, for a connection sequence that stopped half-way: the poll off too, and no
    // watch for its return.
    void Abandoned();
    // The operator disconnected the base: the radio link off; a connected base is no longer
    // connected nor polled.
    void Disconnected() override;
    void SetRadioLinkOn(bool on) { radioLinkOn_ = on; }

protected:
    // Not answering also ends the radio link.
    void Drop() override;

private:
    const Resync* resync_;
    bool radioLinkOn_ = false;
    bool polled_ = false;
};

} // namespace orv
