#pragma once
// Connecting and disconnecting the base station with the main window's base button: the port
// scan, identification by probe, and the connection sequence that reads the station's
// settings into the windows and starts the status poll.

#include <QString>

#include <string>

namespace app {

struct Windows;
class TForm1;

class BaseConnection {
public:
    explicit BaseConnection(Windows& windows) : w_(windows) {}

    // The base button was clicked; its new state says connect (pressed) or disconnect.
    void Click();

    // Status bar panels 0 and 1 as they read without a base station.
    static void ShowNotConnected(TForm1& form);

private:
    void ConnectBase();
    void DisconnectBase();
    // The scan and the probing of each free port until a base station answers.
    void ScanAndIdentify();
    // Lists the free ports in the terminal's port list and in the log.
    void ScanPorts();
    // Probes the port of one list entry; true when a base station answered and was set up.
    bool TryPort(const QString& entry);
    void RunConnectionSequence(const QString& entry);

    // One logged exchange of the sequence; the shared reply holds its answer afterwards.
    void Send(std::string_view command);

    Windows& w_;
    std::string reply_;
};

} // namespace app
