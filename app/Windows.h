#pragma once
// The console's seven windows and what they share: the console state, the exchange log and
// the indicator pictures. Created once at start-up in a fixed order and kept for the whole
// run; only the main window is shown.

#include "app/BaseConnection.h"
#ifdef ORVENNA_COMMAND_POST
#include "app/CommandPost.h"
#include "app/CommandPostPanel.h"
#endif
#include "app/RadioControls.h"
#include "app/Reconnection.h"
#include "app/StatusPoll.h"
#include "app/TForm1.h"
#include "app/TForm4.h"
#include "channels/FrequencyPanel.h"
#include "channels/TForm3.h"
#include "extended/TForm5.h"
#include "plot/TelemetryHistory.h"
#ifdef ORVENNA_TELEMETRY_PLOT
#include "plot/TelemetryPlot.h"
#endif
#include "profile/TForm6.h"
#include "record/SessionRecord.h"
#include "terminal/TForm2.h"
#include "video/TForm7.h"
#include "video/VideoControls.h"

#include "channels/RandomSource.h"
#include "ui/LedPictures.h"

#include "console/Console.h"
#include "journal/Dialogs.h"
#include "journal/ExchangeLog.h"

#include <array>
#include <cstdint>
#include <memory>

namespace app {

struct Windows {
    // Creates TForm1 (which runs its FormCreate), then TForm2 .. TForm7, all hidden.
    // ports: which device each COM number names (the system mapping by default).
    // commandPostBroker: the broker of --command-post ("HOST[:PORT]", checked already); empty
    // for the command post's own settings.
    explicit Windows(orv::Dialogs& dialogs, orv::PortMap ports = {},
                     const QString& commandPostBroker = {});
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    orv::ExchangeLog log;
    orv::Console console;
    ui::LedPictures pictures;
    // The pseudo-random source and its seed, taken from the calendar time at start-up.
    std::uint32_t randomSeed = 0;
    channels::RandomSource random;

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<terminal::TForm2> Form2;
    std::unique_ptr<channels::TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<extended::TForm5> Form5;
    std::unique_ptr<profile::TForm6> Form6;
    std::unique_ptr<video::TForm7> Form7;

    // The poll's figures of the last ten minutes, and the window that plots them: made the first
    // time the operator opens it (NTelemetryPlot), not one of the seven windows of start-up. A
    // build without QCustomPlot keeps the figures and has no window.
    plot::TelemetryHistory telemetry;
#ifdef ORVENNA_TELEMETRY_PLOT
    std::unique_ptr<plot::TelemetryPlot> TelemetryPlot;
    void ShowTelemetryPlot();
#endif

    // The session log and telemetry file under the working folder's Logs/, written while the
    // "Logfile" box is checked; the console's port map hands it every port it opens.
    std::unique_ptr<record::SessionRecord> sessionRecord;

    // What the main window's handlers do; created with the windows.
    std::unique_ptr<BaseConnection> baseConnection;
    std::unique_ptr<StatusPoll> statusPoll;
    // Watch for a lost device: the base station, the extended window's subscriber and
    // demodulator, each with its offer in the status bar.
    std::array<std::unique_ptr<OfferButton>, 3> reconnectOffers;
    std::unique_ptr<Reconnection> baseReconnection;
    std::unique_ptr<Reconnection> subscriberReconnection;
    std::unique_ptr<Reconnection> demodulatorReconnection;
    std::unique_ptr<RadioControls> radioControls;
    // The channel plan and the "Частоти" panel's behaviours; created with the binding window,
    // whose events they serve (released after the windows).
    std::unique_ptr<channels::FrequencyPanel> frequencyPanel;
    std::unique_ptr<video::VideoControls> videoControls;
    std::unique_ptr<video::FrequencyChanger> frequencyChanger;
#ifdef ORVENNA_COMMAND_POST
    // What the command post is told; publishes only while it is switched on. Its panel in the
    // main window's status bar outlives it.
    std::unique_ptr<CommandPostPanel> commandPostPanel;
    std::unique_ptr<CommandPost> commandPost;
#endif

    // The main window first, then the others in creation order.
    std::vector<QWidget*> All() const;
    // An operation that talks to the devices is under way: no watch asks a port meanwhile.
    bool DevicesBusy() const;

private:
    void ServeMainWindow();
    void ConnectWindows();
    void ConnectSessionRecord();
    // The three watches for a lost device, their offers and the automatic mode.
    void ConnectReconnection();
    // Shows the session record's folder in the system's file manager, making it first if need be.
    void OpenLogsFolder();
    // A line of the console's own in red; the pane's style stays as it was.
    void AppendRedLine(const QString& text);
};

} // namespace app
