#include "app/Windows.h"

#include "app/ReconnectSetting.h"
#include "app/RecordSetting.h"
#include "app/WatchedDevices.h"

#include "ui/Guarded.h"
#include "ui/WindowPlacement.h"

#include "console/ConsoleSettings.h"
#include "link/LinkWorker.h"
#include "link/Pauses.h"

#include <QDesktopServices>
#include <QDir>
#include <QSignalBlocker>

#include <array>
#include <ctime>

namespace app {

namespace {

// A window's request runs what serves it inside the guard: an error ends it with the general
// error report.
template <typename Signal, typename Action>
void Serve(TForm1& form, Signal request, Action action) {
    // The guard's dialogs are held by reference and the action by copy, so what an action refers
    // to must live as long as the form can raise the request.
    orv::Dialogs& dialogs = form.dialogs;
    QObject::connect(&form, request, &form, [&dialogs, action](auto&&... arguments) {
        // Arguments reach the action as lvalues, so a QChar& parameter of the signal stays the
        // same object and a change made to it gets back to the edit.
        ui::Guarded(dialogs, [&] { action(arguments...); });
    });
}

// Needs Form1 and Form3 to exist. The panel gets pointers to the main window's controls, so it
// works on what the operator sees, and the console and random source shared with other objects.
std::unique_ptr<channels::FrequencyPanel> MakeFrequencyPanel(Windows& w) {
    TForm1& f = *w.Form1;
    const channels::PlanControls plan{
        {f.LabEdFreqMinServ, f.LabEdFreqMaxServ, f.LabEdFreqMinWork, f.LabEdFreqMaxWork},
        f.CheckBox1,
        f.EditLineID,
        f.EditLineIDHex};
    const channels::ProgrammingControls programming{f.CheckBox2, f.ProgressBar1, f.EditLineIDHex,
                                                    f.TimerReadStatus};
    const channels::BindingControls binding{&f, f.CheckBox_PRG_Multi_ABN,
                                            f.ProgramSubscriberButtons(), f.EditLineIDHex,
                                            f.TimerReadStatus};
    return std::make_unique<channels::FrequencyPanel>(w.console, w.random, *w.Form3, plan,
                                                      programming, binding);
}

} // namespace

Windows::Windows(orv::Dialogs& dialogs, orv::PortMap ports, const QString& commandPostBroker)
    : console(log, dialogs) {
    console.ports = std::move(ports);
    // Logs/ goes into the folder the console works in.
    sessionRecord = std::make_unique<record::SessionRecord>(console, QDir::currentPath());
    console.ports.SetTap(sessionRecord.get());
    Form1 = std::make_unique<TForm1>(console, pictures);
    // The pseudo-random source is seeded once the main window's start-up ran to its end.
    if (Form1->Created()) {
        randomSeed = static_cast<std::uint32_t>(std::time(nullptr));
        random.Seed(randomSeed);
    }
    Form2 = std::make_unique<terminal::TForm2>(console);
    Form3 = std::make_unique<channels::TForm3>(pictures);
    frequencyPanel = MakeFrequencyPanel(*this);
    Form4 = std::make_unique<TForm4>();
    Form5 = std::make_unique<extended::TForm5>(pictures, console, *Form1->TimerReadStatus);
    Form6 = std::make_unique<profile::TForm6>();
    // The main window's frequency list shows the editor's working list: connected before the
    // editor loads its files, so that it shows the file's list from the start.
    Form7 = std::make_unique<video::TForm7>(console.dialogs);
    QComboBox& frequencies = *Form1->CBFreqVid;
    QObject::connect(
        &Form7->Tables(), &video::FrequencyTableEditor::WorkingListChanged, &frequencies,
        [&frequencies](const QStringList& list) { video::ShowWorkingList(frequencies, list); });
    Form7->FormCreate();

    baseConnection = std::make_unique<BaseConnection>(console, *Form1, Form2->ComPorts);
    statusPoll = std::make_unique<StatusPoll>(console, *Form1);
    radioControls = std::make_unique<RadioControls>(console, Form1->RadioLinkView());
    video::VideoView& videoPanel = Form1->VideoPanelView();
    videoControls = std::make_unique<video::VideoControls>(console, videoPanel);
    frequencyChanger =
        std::make_unique<video::FrequencyChanger>(console, videoPanel, random, *videoControls);
    ServeMainWindow();
    ConnectWindows();
    ConnectSessionRecord();
    ConnectReconnection();
    // Settings found odd at start-up are said once, in red, before anything else happens.
    if (const QString problem = orv::SettingsProblem(); !problem.isEmpty())
        AppendRedLine(problem);
#ifdef ORVENNA_COMMAND_POST
    commandPostPanel =
        std::make_unique<CommandPostPanel>(*Form1, *Form1->StatusBar1, *Form1->CBFreqVid);
    commandPost = std::make_unique<CommandPost>(
        console, *statusPoll, *commandPostPanel,
        commandPostBroker.isEmpty() ? std::nullopt : post::ParseBrokerAddress(commandPostBroker));
    QObject::connect(Form1->NCommandPost, &QAction::triggered, commandPost.get(),
                     [this] { commandPost->OpenDialog(); });
#else
    static_cast<void>(commandPostBroker);
#endif
}

// Who serves each request of the main window.
void Windows::ServeMainWindow() {
    TForm1& f = *Form1;
    using channels::FrequencyEdit;

    Serve(f, &TForm1::BaseButtonClicked, [this] { baseConnection->Click(); });

    // The lambdas hold the object and not the unique_ptr, so giving radioControls another object
    // later would leave these requests on the old one.
    RadioControls& radio = *radioControls;
    Serve(f, &TForm1::RfOnRequested, [&radio] { radio.RfOn(); });
    Serve(f, &TForm1::RfOffRequested, [&radio] { radio.RfOff(); });
    Serve(f, &TForm1::BasePowerMoved, [&radio] { radio.BasePowerChanged(); });
    Serve(f, &TForm1::SubscriberPowerMoved, [&radio] { radio.SubscriberPowerChanged(); });
    Serve(f, &TForm1::RateChosen, [&radio](int button) { radio.RateChosen(button); });
    Serve(f, &TForm1::MultiSubscriberToggled, [&radio] { radio.MultiSubscriberToggled(); });
    Serve(f, &TForm1::SubscriberChosen, [&radio] { radio.SubscriberChosen(); });
    Serve(f, &TForm1::AntennaControlToggled, [&radio] { radio.AntennaControlToggled(); });
    Serve(f, &TForm1::AntennaChosen, [&radio](int antenna) { radio.AntennaChosen(antenna); });
    Serve(f, &TForm1::LedsChosen, [&radio](int mode) { radio.LedsChosen(mode); });

    channels::FrequencyPanel& plans = *frequencyPanel;
    Serve(f, &TForm1::GenerationRequested, [&plans] { plans.generator.Generate(); });
    Serve(f, &TForm1::ProgrammingRequested, [&plans] { plans.programmer.Program(); });
    Serve(f, &TForm1::BindingRequested, [&plans] { plans.binding.Start(); });
    Serve(f, &TForm1::BindingMultiSubscriberToggled,
          [&plans] { plans.binding.MultiSubscriberToggled(); });
    Serve(f, &TForm1::BindingNumberChosen, [&plans] { plans.binding.NumberChosen(); });
    Serve(f, &TForm1::TablesReadRequested, [&plans] { plans.programmer.ReadTables(); });
    Serve(f, &TForm1::ChannelLevelsRequested, [&plans] { plans.programmer.ReadChannelLevels(); });
    Serve(f, &TForm1::FrequencyEdited,
          [&plans](FrequencyEdit edit) { plans.generator.Changed(edit); });
    // KeyPress() is called without a generator object; it gets the character by reference and can
    // alter what the edit receives.
    Serve(f, &TForm1::FrequencyKeyPressed,
          [](QChar& key) { channels::PlanGenerator::KeyPress(key); });
    Serve(f, &TForm1::FrequencyKeyDown,
          [&plans](FrequencyEdit edit, int key) { plans.generator.KeyDown(edit, key); });
    Serve(f, &TForm1::FrequencyEditLeft,
          [&plans](FrequencyEdit edit) { plans.generator.Exit(edit); });

    video::VideoControls& video = *videoControls;
    video::FrequencyChanger& changer = *frequencyChanger;
    // The editor is placed on the main window's horizontal centre, at its top, and shown (not
    // modal).
    Serve(f, &TForm1::EditorRequested, [this] {
        QWidget& editor = *Form7;
        // Shown before it is measured, because the frame's size is not known for a window that was
        // not shown yet. A main window at left 100 and 1000 wide with an editor 400 wide gives 100
        // + 500 - 200 = 400.
        editor.show();
        const QRect main = Form1->frameGeometry();
        const QRect other = editor.frameGeometry();
        editor.move(main.left() + main.width() / 2 - other.width() / 2, main.top());
        editor.raise();
    });
    Serve(f, &TForm1::FrequencyChangeRequested, [&changer] { changer.Request(); });
    Serve(f, &TForm1::TransmitterOnRequested, [&video] { video.TransmitterOn(); });
    Serve(f, &TForm1::TransmitterOffRequested, [&video] { video.TransmitterOff(); });
    Serve(f, &TForm1::VideoLevelChosen, [&video] { video.LevelChosen(); });
    Serve(f, &TForm1::VideoInputChosen, [&video] { video.InputChosen(); });
    Serve(f, &TForm1::ChangePeriodChosen, [&changer] { changer.PeriodChosen(); });

    // Never reached: the profile button is created disabled and nothing enables it.
    Serve(f, &TForm1::ProfileRequested, [this] { Form6->show(); });
    Serve(f, &TForm1::TerminalRequested, [this] { ui::ShowCentred(*Form2, *Form1); });
    Serve(f, &TForm1::AboutRequested, [this] { ui::ShowCentred(*Form4, *Form1); });
    Serve(f, &TForm1::ExtendedRequested, [this] { Form5->Open(*Form1); });

    // The poll guards itself: it also keeps ticks from overlapping.
    QObject::connect(f.TimerReadStatus, &QTimer::timeout, statusPoll.get(), &StatusPoll::Tick);
    // These timers are connected without a request of the form, so the guard that Serve() adds is
    // written out here.
    QObject::connect(f.TimerChangeFreq, &QTimer::timeout, &f,
                     [&f, &changer] { ui::Guarded(f.dialogs, [&] { changer.Serve(); }); });
    QObject::connect(f.Timer1, &QTimer::timeout, &f,
                     [&f, &changer] { ui::Guarded(f.dialogs, [&] { changer.AutomaticTick(); }); });
}

// What one window shows of another's behaviour.
void Windows::ConnectWindows() {
    QObject::connect(&console.base, &orv::BaseLink::Changed, Form1.get(), &TForm1::ShowBaseLink);
    profile::TForm6& profileForm = *Form6;
    QObject::connect(
        &frequencyPanel->programmer, &channels::BaseProgrammer::ChannelLevelsRead, &profileForm,
        [&profileForm](const std::vector<double>& first, const std::vector<double>& second) {
            profileForm.SetSeries(first, second);
        });
    extended::TForm5* extendedForm = Form5.get();
    QObject::connect(baseConnection.get(), &BaseConnection::SkpRead, extendedForm,
                     &extended::TForm5::ShowSkp);
    QObject::connect(baseConnection.get(), &BaseConnection::UartSpeedRead, extendedForm,
                     &extended::TForm5::ShowUartSpeed);
    QObject::connect(&console.subscriber, &orv::DeviceLink::Lost, extendedForm,
                     &extended::TForm5::ShowSubscriberLost);
    // A report without the base hides Form3, while the other two states go to the extended
    // window's indicators.
    QObject::connect(statusPoll.get(), &StatusPoll::ConnectionStates, extendedForm,
                     [this](bool base, bool subscriber, bool demodulator) {
                         if (!base)
                             Form3->hide();
                         Form5->ShowConnectionIndicators(subscriber, demodulator);
                     });
    QObject::connect(statusPoll.get(), &StatusPoll::FiguresRead, Form1.get(),
                     [this](const plot::TickFigures& figures) {
                         // Figures are added whether or not a plot is open, so one opened later
                         // can start from what was collected before.
                         telemetry.Add(figures);
#ifdef ORVENNA_TELEMETRY_PLOT
                         if (TelemetryPlot)
                             TelemetryPlot->Refresh();
#endif
                     });
#ifdef ORVENNA_TELEMETRY_PLOT
    QObject::connect(Form1->NTelemetryPlot, &QAction::triggered, Form1.get(),
                     [this] { ShowTelemetryPlot(); });
#endif
}

// The record hears the log pane and the poll; the "Logfile" box starts and stops it, and shows it
// stopped when writing failed (the operator's choice stays remembered: the next run tries again).
void Windows::ConnectSessionRecord() {
    record::SessionRecord& session = *sessionRecord;
    QObject::connect(&log, &orv::ExchangeLog::LineAppended, &session,
                     [&session](const orv::LogLine& line) { session.PaneLine(line); });
    QObject::connect(statusPoll.get(), &StatusPoll::FiguresRead, &session,
                     [&session](const plot::TickFigures& figures) { session.Tick(figures); });
    QCheckBox* box = Form1->CheckBox5;
    QObject::connect(&session, &record::SessionRecord::Failed, box,
                     [this, box](const QString& text) {
                         AppendRedLine(text);
                         // Without the block, clearing the box would raise LogfileToggled(false),
                         // and its handler would store the choice as off.
                         const QSignalBlocker quiet(box);
                         box->setChecked(false);
                     });
    Serve(*Form1, &TForm1::LogfileToggled, [&session](bool on) {
        // Stored before the record starts, so that a failed start does not lose the choice.
        RememberLogfile(on);
        if (on)
            session.Start();
        else
            session.Stop();
    });
    QObject::connect(Form1->NOpenLogs, &QAction::triggered, Form1.get(),
                     [this] { OpenLogsFolder(); });
    if (LogfileRemembered()) {
        {
            // The remembered check must not raise LogfileToggled(true), whose handler would start
            // the record before the call below does so again.
            const QSignalBlocker quiet(box);
            box->setChecked(true);
        }
        session.Start();
    }
}

// Each watch begins when its device is lost, and ends once the device is connected again by any
// path, let go by the operator, or the main window closes.
void Windows::ConnectReconnection() {
    const auto busy = [this] { return DevicesBusy(); };
    const bool automatic = AutomaticReconnection();
    TForm1& f = *Form1;
    reconnectOffers = {std::make_unique<OfferButton>(*f.ReconnectOffer),
                       std::make_unique<OfferButton>(*f.SubscriberReconnectOffer),
                       std::make_unique<OfferButton>(*f.DemodulatorReconnectOffer)};
    baseReconnection = std::make_unique<Reconnection>(
        console, WatchedBase(console, *baseConnection), *reconnectOffers[0], busy, automatic);
    subscriberReconnection =
        std::make_unique<Reconnection>(console, WatchedSubscriber(console, Form5->Subscriber()),
                                       *reconnectOffers[1], busy, automatic);
    demodulatorReconnection =
        std::make_unique<Reconnection>(console, WatchedDemodulator(console, Form5->Demodulator()),
                                       *reconnectOffers[2], busy, automatic);
    Reconnection& base = *baseReconnection;
    Reconnection& subscriber = *subscriberReconnection;
    Reconnection& demodulator = *demodulatorReconnection;
    const std::array<Reconnection*, 3> all = {&base, &subscriber, &demodulator};

    Serve(f, &TForm1::ReconnectOfferTaken, [&base] { base.OfferTaken(); });
    Serve(f, &TForm1::SubscriberReconnectOfferTaken, [&subscriber] { subscriber.OfferTaken(); });
    Serve(f, &TForm1::DemodulatorReconnectOfferTaken, [&demodulator] { demodulator.OfferTaken(); });
    Serve(f, &TForm1::AutomaticReconnectionToggled, [all](bool on) {
        for (Reconnection* watch : all)
            watch->SetAutomatic(on);
    });
    QObject::connect(&f, &TForm1::Closed, &base, [all] {
        for (Reconnection* watch : all)
            watch->Stop();
    });

    // A device that stopped answering is watched for until it is back, with the serial number
    // it had (the demodulator has none).
    const std::array<std::pair<orv::DeviceLink*, Reconnection*>, 3> watches = {
        {{&console.base, &base},
         {&console.subscriber, &subscriber},
         {&console.demodulator, &demodulator}}};
    for (const auto& [link, watch] : watches)
        QObject::connect(link, &orv::DeviceLink::Lost, watch, [link, watch](orv::Device, int com) {
            watch->Start(com, link->Identity().serialNumber);
        });
    QObject::connect(&console.base, &orv::BaseLink::Changed, &base,
                     [&base](orv::BaseLink::Change change) {
                         if (change == orv::BaseLink::Change::Identified ||
                             change == orv::BaseLink::Change::Disconnected)
                             base.Stop();
                     });
    extended::TForm5* extendedForm = Form5.get();
    QObject::connect(extendedForm, &extended::TForm5::SubscriberReleased, &subscriber,
                     &Reconnection::Stop);
    QObject::connect(extendedForm, &extended::TForm5::DemodulatorReleased, &demodulator,
                     &Reconnection::Stop);
}

bool Windows::DevicesBusy() const {
    // Every operation that talks to the devices (a connection, a poll tick, programming, a
    // watch's asks, an apply) is a chain of jobs of the device links, the next given before the
    // last one's outcome has been served: busy while any is pending. A binding goes on between
    // the ticks of its window's timer until the subscriber has taken the table.
    return orv::JobsPending() || Form3->Timer1->isActive();
}

void Windows::OpenLogsFolder() {
    const QString folder = sessionRecord->LogsFolder();
    // mkpath() also succeeds for a folder that exists and creates a missing one, so the folder can
    // be opened before anything was recorded. If either step fails, the red line names the folder.
    if (QDir().mkpath(folder) && QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    AppendRedLine(QStringLiteral("Не вдалося відкрити теку журналів: ") +
                  QDir::toNativeSeparators(folder));
}

void Windows::AppendRedLine(const QString& text) {
    orv::AppendInRed(log, {text});
}

#ifdef ORVENNA_TELEMETRY_PLOT
void Windows::ShowTelemetryPlot() {
    if (!TelemetryPlot)
        TelemetryPlot = std::make_unique<plot::TelemetryPlot>(telemetry);
    TelemetryPlot->show();
    TelemetryPlot->raise();
    TelemetryPlot->activateWindow();
}
#endif

// The secondary windows go first: the main window holds the log pane they may still use.
Windows::~Windows() {
    // No device job outlives what it may reach: the exchange tap, the lists.
    for (const orv::Device device : orv::kDevices)
        console.Link(device).StopJobs();
    // Nothing is recorded while the windows go.
    sessionRecord->Stop();
#ifdef ORVENNA_COMMAND_POST
    // Goes before the poll and the main window it was given.
    commandPost.reset();
#endif
#ifdef ORVENNA_TELEMETRY_PLOT
    TelemetryPlot.reset();
#endif
    frequencyChanger.reset();
    videoControls.reset();
    radioControls.reset();
    // The watches' callbacks refer to baseConnection and to columns of Form5, so the watches go
    // before both.
    demodulatorReconnection.reset();
    subscriberReconnection.reset();
    baseReconnection.reset();
    statusPoll.reset();
    // Was built on the main window and on Form2->ComPorts, so it goes before Form1 and Form2.
    baseConnection.reset();
    Form7.reset();
    Form6.reset();
    Form5.reset();
    Form4.reset();
    Form3.reset();
    Form2.reset();
    Form1.reset();
}

// The pointers are lent, not owned, and hold until the destructor runs. The telemetry plot is not
// in the list.
std::vector<QWidget*> Windows::All() const {
    return {Form1.get(), Form2.get(), Form3.get(), Form4.get(),
            Form5.get(), Form6.get(), Form7.get()};
}

} // namespace app
