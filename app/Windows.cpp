#include "app/Windows.h"

namespace app {

namespace {

std::unique_ptr<channels::ChannelPlans> MakeChannelPlans(Windows& w) {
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
    return std::make_unique<channels::ChannelPlans>(w.console, w.random, *w.Form3, plan,
                                                    programming, binding);
}

} // namespace

Windows::Windows(orv::Dialogs& dialogs, orv::PortMap ports) : console(log, dialogs) {
    console.ports = std::move(ports);
    Form1 = std::make_unique<TForm1>(*this);
    Form2 = std::make_unique<terminal::TForm2>(
        console, terminal::BaseIndicator{Form1->SBStatusBase, Form1->StatusBar1});
    Form3 = std::make_unique<channels::TForm3>(pictures);
    channelPlans = MakeChannelPlans(*this);
    Form4 = std::make_unique<TForm4>();
    Form5 = std::make_unique<extended::TForm5>(pictures, console, *Form1->TimerReadStatus);
    Form6 = std::make_unique<profile::TForm6>();
    // The editor fills the main window's frequency list from its file as it is created.
    Form7 = std::make_unique<video::TForm7>(console.dialogs, *Form1->CBFreqVid);

    baseConnection =
        std::make_unique<BaseConnection>(console, *Form1, Form2->ComPorts, *Form2->CBComUnit1);
    statusPoll = std::make_unique<StatusPoll>(console, *Form1);
    radioControls = std::make_unique<RadioControls>(console, *Form1);
    const video::VideoPanel panel{
        Form1->SB_Video_Status, Form1->SB_Video_Power, Form1->CBoxLevelVideo, Form1->RButtonHDMI,
        Form1->RButtonCVBS,     Form1->RButtonAuto,    Form1->CBFreqVid,      Form1->CheckBox3,
        Form1->CheckBox4,       Form1->ComboBox1,      Form1->Timer1};
    videoControls = std::make_unique<video::VideoControls>(console, panel);
    frequencyChanger =
        std::make_unique<video::FrequencyChanger>(console, panel, random, *videoControls);
    ConnectWindows();
}

// What one window shows of another's behaviour.
void Windows::ConnectWindows() {
    profile::TForm6& profileForm = *Form6;
    QObject::connect(
        &channelPlans->programmer, &channels::BaseProgrammer::ChannelLevelsRead, &profileForm,
        [&profileForm](const std::vector<double>& first, const std::vector<double>& second) {
            profileForm.SetSeries(first, second);
        });
    extended::TForm5* extendedForm = Form5.get();
    QObject::connect(baseConnection.get(), &BaseConnection::SkpRead, extendedForm,
                     &extended::TForm5::ShowSkp);
    QObject::connect(baseConnection.get(), &BaseConnection::UartSpeedRead, extendedForm,
                     &extended::TForm5::ShowUartSpeed);
    QObject::connect(statusPoll.get(), &StatusPoll::SubscriberLost, extendedForm,
                     &extended::TForm5::ShowSubscriberLost);
    QObject::connect(statusPoll.get(), &StatusPoll::ConnectionStates, extendedForm,
                     [this](bool base, bool subscriber, bool demodulator) {
                         if (!base)
                             Form3->hide();
                         Form5->ShowConnectionIndicators(subscriber, demodulator);
                     });
    QObject::connect(statusPoll.get(), &StatusPoll::FiguresRead, Form1.get(),
                     [this](const plot::TickFigures& figures) {
                         telemetry.Add(figures);
                         if (TelemetryPlot)
                             TelemetryPlot->Refresh();
                     });
    QObject::connect(Form1->NTelemetryPlot, &QAction::triggered, Form1.get(),
                     [this] { ShowTelemetryPlot(); });
}

void Windows::ShowTelemetryPlot() {
    if (!TelemetryPlot)
        TelemetryPlot = std::make_unique<plot::TelemetryPlot>(telemetry);
    TelemetryPlot->show();
    TelemetryPlot->raise();
    TelemetryPlot->activateWindow();
}

// The secondary windows go first: the main window holds the log pane they may still use.
Windows::~Windows() {
    TelemetryPlot.reset();
    frequencyChanger.reset();
    videoControls.reset();
    radioControls.reset();
    statusPoll.reset();
    baseConnection.reset();
    Form7.reset();
    Form6.reset();
    Form5.reset();
    Form4.reset();
    Form3.reset();
    Form2.reset();
    Form1.reset();
}

std::vector<QWidget*> Windows::All() const {
    return {Form1.get(), Form2.get(), Form3.get(), Form4.get(),
            Form5.get(), Form6.get(), Form7.get()};
}

} // namespace app
