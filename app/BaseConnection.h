#pragma once
// Connecting and disconnecting the base station with the main window's base button: the port
// scan, identification by probe, and the connection sequence that reads the station's
// settings into the windows and starts the status poll.

#include "app/BaseConnectionView.h"

#include "ui/BusyCursor.h"
#include "ui/ComboPortList.h"

#include "console/Console.h"
#include "console/PortIdentifier.h"
#include <QObject>
#include <QString>

#include <optional>
#include <string>

namespace app {

struct StationSettings;

class BaseConnection : public QObject {
    Q_OBJECT
public:
    // The scan lists the free ports in ports (the terminal's port list) and in the log, and
    // tries them in the list's order.
    BaseConnection(orv::Console& console, BaseConnectionView& view, ui::ComboPortList& ports)
        : console_(console), view_(view), ports_(ports) {}

    // The base button was clicked; its new state says connect (pressed) or disconnect.
    void Click();

    // Asks COM<com> whether a base station answers there, as the scan identifies one,
    // and reads its serial number ("GET_SER_NUMB", into serial when it answered); closes the
    // port again. Nothing reaches the log pane and nothing of the station is changed: it runs
    // as a job of the base link.
    orv::PortAnswer AskBase(int com, std::string& serial) const;
    // Connects the base station on COM<com> as the base button does, with that port only: the
    // button pressed, the scan's lines, then the connection sequence.
    void Reconnect(int com);

signals:
    // Settings of the base read by the connection sequence, as it reads them.
    void SkpRead(int skp);
    void UartSpeedRead(const QString& speedText);

private:
    // The scan and the probing of each free port until a base station answers; with only, that
    // port alone. The connection sequence follows on a station found.
    void ConnectBase(int only = 0);
    void DisconnectBase();
    // The base link takes the port found, and the connection sequence starts; false when none
    // was found.
    bool TakeFound(orv::FoundPort& found);
    // Reads the station's settings on the base link's thread, then shows them in the windows and
    // starts the poll; a sequence that stops on an error or a lost device returns to the
    // not-connected state and reports the error.
    void RunConnectionSequence();
    // What the sequence read, up to where it stopped.
    void ShowStation(const StationSettings& read);
    void Abandon();
    // The connection is over: an error is reported; otherwise the busy cursor goes after the
    // last pause.
    void EndConnecting(std::optional<QString> error);
    // The log's red "not connected" line, the panels without a base, the button released.
    void ShowNotConnected();

    orv::Console& console_;
    BaseConnectionView& view_;
    ui::ComboPortList& ports_;
    // A connection is under way (its listing, probing and connection sequence run on the base
    // link's thread); a click of the base button meanwhile is ignored.
    bool connecting_ = false;
    std::optional<ui::BusyCursor> busy_; // from the click until the scan's last pause ends
};

} // namespace app
