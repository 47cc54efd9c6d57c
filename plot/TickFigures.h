#pragma once
// What one status poll tick read from the base station, as numbers: the figures the main window
// shows as text. A figure the tick did not read (the link is off, a reply was missing or not a
// number) is empty. The state and video texts and the tick's duration go to the session record.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace plot {

struct TickFigures {
    qint64 timeMs = 0; // when the tick ended, milliseconds since the epoch
    // The tick brought no figures it should have: the base stopped answering, or a reply held
    // something that is not a number (the error the log shows in red).
    bool lost = false;
    std::optional<double> baseLevelDbm; // signal levels
    std::optional<double> subscriberLevelDbm;
    std::optional<double> receivedPercent; // stream qualities: antennas 1/2 and antenna 3
    std::optional<double> transmittedPercent;
    std::optional<double> baseVolts; // supply voltages
    std::optional<double> subscriberVolts;
    std::optional<double> baseCelsius; // temperatures
    std::optional<double> subscriberCelsius;
    QString state;     // the GET_STATE reply without its line end, password masked
    QString videoText; // the video telemetry text of the status bar
    double tickMs = 0; // how long the tick took
};

} // namespace plot
