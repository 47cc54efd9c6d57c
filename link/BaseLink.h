#pragma once
// The base station's link: its port and the three flags that say how far it is connected. The
// only writer of those flags; every window and behaviour that connects, loses, disconnects or
// switches the radio link asks it, and the windows show what it announces.

#include "link/PortNames.h"
#include "link/SerialPort.h"

#include <QObject>

namespace orv {

class BaseLink : public QObject {
    Q_OBJECT
public:
    // What happened to the link; each is shown its own way.
    enum class Change {
        Identified,   // the connection sequence found a base station and reads it
        Opened,       // a port opened as the base's without identification (service terminal)
        Closed,       // that kind of port closed again
        Lost,         // the base stopped answering, or its connection sequence stopped half-way
        Disconnected, // the operator disconnected the base
    };
    Q_ENUM(Change)

    explicit BaseLink(QObject* parent = nullptr) : QObject(parent) {}

    // The port the exchanges with the base go through (empty when none is open).
    PortHandle& Port() { return port_; }
    const PortHandle& Port() const { return port_; }
    // The base counts as connected: its exchanges may go out.
    bool Connected() const { return connected_; }
    // The base transmits (the radio link was switched on).
    bool RadioLinkOn() const { return radioLinkOn_; }
    // The status poll reads the base on its ticks (while it is connected).
    bool Polled() const { return polled_; }

    // Opens COMn as the base's port at the standard speed; the flags stay as they are.
    bool OpenPort(const PortMap& ports, int com);
    // Closes the port; the flags stay as they are. False when none was open or closing failed.
    bool ClosePort();

    // A base station answered on the open port: connected and polled.
    void Identified();
    // The open port counts as the base's without identification; nothing else changes.
    void Opened();
    // The base no longer counts as connected; the port, the poll and the radio link flag stay.
    void Closed();
    // The base stopped answering: its port closed, not connected, the radio link off.
    void Lost();
    // As Lost, for a connection sequence that stopped half-way: the poll off too.
    void Abandoned();
    // The operator disconnected the base: the radio link off; a connected base is no longer
    // connected nor polled. The caller closes the port first when it wants it logged.
    void Disconnected();
    void SetRadioLinkOn(bool on) { radioLinkOn_ = on; }

signals:
    void Changed(orv::BaseLink::Change change);

private:
    PortHandle port_;
    bool connected_ = false;
    bool radioLinkOn_ = false;
    bool polled_ = false;
};

} // namespace orv
