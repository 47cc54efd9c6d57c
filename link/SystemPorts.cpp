/*
 * Enters each port Qt reports twice with one description, under its device path and its short
 * name, so either form can be looked up; without ORVENNA_PORT_INFO the list stays empty.
 */
#include "link/SystemPorts.h"

#include "link/PortDescription.h"

#ifdef ORVENNA_PORT_INFO
#include <QSerialPortInfo>
#endif

namespace orv {

std::vector<SystemPort> SystemPorts() {
    std::vector<SystemPort> ports;
#ifdef ORVENNA_PORT_INFO
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString description =
            PortDescription(info.manufacturer(), info.description(), info.serialNumber());
        ports.push_back({info.systemLocation(), description});
        ports.push_back({info.portName(), description});
    }
#endif
    return ports;
}

} // namespace orv
