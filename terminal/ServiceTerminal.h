#pragma once
// What the service terminal's buttons do: list the ports, open one as the base station's port
// without identification, close it, and send a typed command with the reply and its round-trip
// time in the exchange log. The listing and the command run as jobs of the base link; opening
// and closing the port stay here.

#include "ui/ComboPortList.h"

#include "console/Console.h"
#include "console/PortScan.h"

#include <QObject>
#include <QString>

namespace terminal {

class ServiceTerminal : public QObject {
    Q_OBJECT
public:
    explicit ServiceTerminal(orv::Console& console, QObject* parent = nullptr)
        : QObject(parent), console_(console) {}

    // Lists the free ports in list and in the log, as a job of the base link.
    void Scan(ui::ComboPortList list);
    // Opens the port numbered portText as the base station's port, connected without
    // identification. A port the base already holds is closed first. Throws orv::ConversionError
    // when portText is not a number.
    void Connect(const QString& portText);
    // Closes the base station's port, whichever window opened it, and shows it disconnected.
    void Disconnect();
    // Sends command followed by a line feed to the base station, as a job of the base link.
    // When no base station is connected a box says so and nothing is sent.
    void Send(const QString& command);

signals:
    // The command of a Send went out: it was not too long, and the port took it.
    void CommandSent(const QString& command);

private:
    orv::Console& console_;
};

// Longest reply line the terminal reads.
constexpr int kTerminalReplyMax = 256;

} // namespace terminal
