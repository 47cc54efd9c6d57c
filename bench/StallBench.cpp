// How long the window goes without processing events while the console talks to devices that
// answer late or not at all: the longest gap between two beats of a 1 ms timer of the window's
// thread, from the start of an operation to its end. Three silent ports come before each
// device, so that every scan meets them.

#include "Figures.h"

#include "app/BaseConnection.h"
#include "app/StatusPoll.h"
#include "app/Windows.h"

#include "channels/TForm3.h"
#include "extended/TForm5.h"
#include "terminal/TForm2.h"

#include "link/Clock.h"
#include "link/LinkWorker.h"
#include "sim/Simulator.h"

#include "ui/RecordingDialogs.h"

#include <QEventLoop>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace orv::bench {

namespace {

// The silent ports come first; then the base, the subscriber and the demodulator.
constexpr int kSilentPorts[] = {1, 2, 3};
constexpr int kBaseCom = 4;
constexpr int kSubscriberCom = 5;
constexpr int kDemodulatorCom = 6;

class StallMeter {
public:
    StallMeter() {
        beat_.setInterval(1);
        beat_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&beat_, &QTimer::timeout, [this] { Beat(); });
    }

    // The longest stall while run ran, and until the jobs it gave the device links had ended
    // and their outcomes were served.
    double Measure(const std::function<void()>& run) {
        longestNs_ = 0;
        lastNs_ = MonotonicNs();
        beat_.start();
        run();
        WaitForJobs();
        Beat();
        beat_.stop();
        return static_cast<double>(longestNs_) / 1e6;
    }

private:
    void Beat() {
        const long long now = MonotonicNs();
        longestNs_ = std::max(longestNs_, now - lastNs_);
        lastNs_ = now;
    }

    QTimer beat_;
    long long lastNs_ = 0;
    long long longestNs_ = 0;
};

// Serves events until done() holds or timeoutMs have passed.
void ServeUntil(const std::function<bool()>& done, int timeoutMs) {
    const long long until = MonotonicNs() + timeoutMs * 1'000'000LL;
    while (!done() && MonotonicNs() < until) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace

void StallFigures(const std::string& sourceDir) {
    BenchApplication();
    const std::filesystem::path dir = BenchFolder("stall");
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    sim::Simulator simulator((dir / "ports").string());
    for (const int com : kSilentPorts)
        simulator.AddSubscriber(com).SetSilent(true);
    sim::BaseStation& base = simulator.AddBase(kBaseCom);
    simulator.AddSubscriber(kSubscriberCom);
    sim::Demodulator& demodulator = simulator.AddDemodulator(kDemodulatorCom);
    simulator.Start();

    QStringList boxes;
    ui::RecordingDialogs dialogs([&boxes](const QString& box) { boxes << box; });
    auto windows = OpenBenchConsole(dir, sourceDir, dialogs);
    app::TForm1& f = *windows->Form1;
    f.TimerReadStatus->stop();
    StallMeter meter;

    // The watch for a lost base asks a port as a job of the base link.
    Print("stall_ms_reconnection_ask", meter.Measure([&] {
        windows->console.base.Run(
            windows->baseConnection.get(),
            [&connection = *windows->baseConnection] {
                std::string serial;
                return connection.AskBase(kSilentPorts[0], serial);
            },
            [](JobOutcome<PortAnswer>&) {});
    }));

    Print("stall_ms_base_scan", meter.Measure([&] { f.SBStatusBase->click(); }));
    if (!windows->console.base.Connected())
        throw std::runtime_error("the console did not find the base behind the silent ports");
    f.TimerReadStatus->stop();

    Print("stall_ms_programming", meter.Measure([&] { f.SBSaveFromBase->click(); }));
    // The hidden "Btn1": both tables read back and listed next to the plan.
    Print("stall_ms_table_read", meter.Measure([&] { f.Button1->click(); }));

    base.SetBindingDelay(std::chrono::milliseconds(1500));
    channels::TForm3& binding = *windows->Form3;
    Print("stall_ms_binding", meter.Measure([&] {
        f.SBSaveFromSlave->click();
        ServeUntil([&] { return !binding.Timer1->isActive(); }, 10000);
    }));
    binding.close();
    f.TimerReadStatus->stop();

    // The radio link switched on (firmware 4: the link, the video level and the working
    // frequency, with their pauses), then one video command: a level picked from the list.
    Print("stall_ms_transmission_on", meter.Measure([&] { f.SBRFOnBase->click(); }));
    if (!windows->console.base.RadioLinkOn())
        throw std::runtime_error("the radio link did not switch on");
    Print("stall_ms_video_level", meter.Measure([&] {
        f.CBoxLevelVideo->setCurrentIndex(1);
        emit f.CBoxLevelVideo->activated(1);
    }));
    f.SBRFOffBase->click();
    WaitForJobs();

    extended::TForm5& extendedWindow = *windows->Form5;
    extendedWindow.show();
    Print("stall_ms_subscriber_connection",
          meter.Measure([&] { extendedWindow.SBStatusSlave->click(); }));
    Print("stall_ms_demodulator_connection",
          meter.Measure([&] { extendedWindow.SBStatusUnit3->click(); }));
    if (!windows->console.subscriber.Connected() || !windows->console.demodulator.Connected())
        throw std::runtime_error("the extended window did not connect its devices");

    // The applies journal what they did: the journal must be there (the console never makes it).
    std::filesystem::create_directories(dir / "work" / "Info");
    std::ofstream(dir / "work" / "Info" / "Info1.inf").flush();
    boxes.clear();
    // The extended window's applies with their devices answering: the base's SKP and UART
    // speed, the subscriber's UART speed, the demodulator's receive settings, and the password
    // set on the base and the demodulator (with the radio link on).
    Print("stall_ms_base_apply", meter.Measure([&] { extendedWindow.SpeedButton1->click(); }));
    Print("stall_ms_subscriber_uart_apply",
          meter.Measure([&] { extendedWindow.SpeedButton2->click(); }));
    Print("stall_ms_demodulator_apply",
          meter.Measure([&] { extendedWindow.SpeedButton3->click(); }));
    windows->console.base.SetRadioLinkOn(true);
    extendedWindow.MaskEdit1->setText(QStringLiteral("123456"));
    Print("stall_ms_password_change", meter.Measure([&] { extendedWindow.SpeedButton5->click(); }));
    if (!boxes.isEmpty())
        throw std::runtime_error("an apply of the extended window was refused: " +
                                 boxes.join(QLatin1Char('\n')).toStdString());

    // A tick of the status poll, then one that finds the base silent (the keep-alive asked
    // twice, the base lost).
    Print("stall_ms_poll_tick", meter.Measure([&] { windows->statusPoll->Tick(); }));
    base.SetSilent(true);
    Print("stall_ms_poll_tick_silent_base", meter.Measure([&] { windows->statusPoll->Tick(); }));

    // The service terminal opens the silent base's port again and sends a command that goes
    // unanswered.
    terminal::TForm2& terminalWindow = *windows->Form2;
    terminalWindow.CBComUnit1->clear();
    terminalWindow.CBComUnit1->addItem(QString::number(kBaseCom));
    terminalWindow.SBConnectUnit1->click();
    WaitForJobs();
    if (!windows->console.base.Connected())
        throw std::runtime_error("the terminal did not open the base's port");
    terminalWindow.CBCommandUnit1->setEditText(QStringLiteral("GET_TYPE"));
    Print("stall_ms_terminal_silent_base",
          meter.Measure([&] { terminalWindow.SBSendUnit1->click(); }));

    // The receive settings' apply meeting a silent demodulator: the reply's time limit, then the
    // demodulator dropped.
    demodulator.SetSilent(true);
    Print("stall_ms_demodulator_apply_silent",
          meter.Measure([&] { extendedWindow.SpeedButton3->click(); }));
    if (windows->console.demodulator.Connected())
        throw std::runtime_error("a silent demodulator stayed connected");

    windows.reset();
    simulator.Stop();
    std::filesystem::remove_all(dir, ignored);
}

} // namespace orv::bench
