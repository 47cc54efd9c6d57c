/*
 * Runs mosquitto, mosquitto_sub and the console as child processes and gathers what they print. A
 * Broker has to be started before a Listener is made or its port is given to a Link, since the
 * port is 0 until then. A Listener holds a reference to its Broker, which must outlive it, and
 * takes in output only when one of its methods is called. A Link owns a simulator and a folder of
 * its own and learns of the broker only through its arguments or settings.
 */
#include "BrokerFixture.h"

#include "common/LoopbackPort.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

namespace posttest {

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A bare TCP connect, closed at once: it shows that the port is listening and says nothing about
// MQTT, passwords or TLS.
bool Accepts(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool accepted =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return accepted;
}

// Replaces a file that is already there and throws on a short write, so callers need no check of
// their own.
void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Looks along PATH first, then in the sbin folders, which an ordinary user's PATH may lack; empty
// when neither has it.
QString Program(const QString& name) {
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(
            name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return found;
}

} // namespace

Broker::Broker(QString extra, bool anonymous) : extra_(std::move(extra)), anonymous_(anonymous) {
    process_.setProcessChannelMode(QProcess::MergedChannels);
}

// The broker must be gone before dir_, which holds its configuration and database, is destroyed.
Broker::~Broker() {
    Stop();
}

bool Broker::Start(QString* why) {
    const QString mosquitto = Program(QStringLiteral("mosquitto"));
    if (mosquitto.isEmpty() || Program(QStringLiteral("mosquitto_sub")).isEmpty()) {
        *why = QStringLiteral("mosquitto or mosquitto_sub is not installed "
                              "(scripts/deps.sh --test installs them)");
        return false;
    }
    // Chosen once and kept: after Stop() a second Start() listens on the same port, over the same
    // database, so clients find the broker again.
    if (port_ == 0)
        port_ = test::FreeLoopbackPort();
    const QString config = dir_.FilePath(QStringLiteral("mosquitto.conf"));
    // Started by root, mosquitto would read its files and write its database as the user
    // "mosquitto", who may not enter the temporary folder: it stays the test's user.
    const QByteArray user = ::geteuid() == 0 ? "user root\n" : "";
    // arg() fills the lowest number left, so %4 takes the last value though it stands near the
    // top. The extra lines come after "listener" because certificate options belong to the
    // listener above them.
    WriteFile(config, user + QStringLiteral("per_listener_settings false\n"
                                            "allow_anonymous %4\n"
                                            "persistence true\n"
                                            "persistence_location %1/\n"
                                            "log_dest stdout\n"
                                            "listener %2 127.0.0.1\n%3\n")
                                 .arg(dir_.QPath())
                                 .arg(port_)
                                 .arg(extra_)
                                 .arg(anonymous_ ? "true" : "false")
                                 .toUtf8());
    process_.start(mosquitto, {QStringLiteral("-c"), config});
    if (!process_.waitForStarted(5000)) {
        *why = QStringLiteral("mosquitto did not start: ") + process_.errorString();
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        if (process_.state() == QProcess::NotRunning) {
            *why = QStringLiteral("mosquitto ended at once: ") + Log();
            return false;
        }
        if (Accepts(port_))
            return true;
        QThread::msleep(50);
    }
    *why = QStringLiteral("mosquitto took no connection on port %1: ").arg(port_) + Log();
    return false;
}

void Broker::Stop() {
    // Makes a second Stop() harmless, such as the destructor's after a test's own.
    if (process_.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
    // SIGKILL cannot be caught, so a broker that overstays the 5 seconds ends without writing its
    // database.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished();
    }
    // Moves the last output into log_ now, so that it outlives a later start of the same QProcess.
    Log();
}

QString Broker::Log() {
    log_ += QString::fromUtf8(process_.readAll());
    return log_;
}

Listener::Listener(const Broker& broker, QString topic)
    : broker_(broker), topic_(std::move(topic)) {
    Start();
}

// The session kept by -c belongs to the client id, so each restart must give the same -i; QoS 1
// makes the broker queue messages meanwhile. Payloads() relies on -v, which puts the topic before
// the payload.
void Listener::Start() {
    process_.start(QStringLiteral("mosquitto_sub"),
                   {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                    QString::number(broker_.Port()), QStringLiteral("-t"), topic_,
                    QStringLiteral("-v"), QStringLiteral("-q"), QStringLiteral("1"),
                    QStringLiteral("-c"), QStringLiteral("-i"),
                    QStringLiteral("orvenna-test-listener")});
    process_.waitForStarted(5000);
    // Subscribed once the broker has it: a short wait keeps the first messages.
    QThread::msleep(300);
}

Listener::~Listener() {
    process_.kill();
    process_.waitForFinished();
}

// Output is taken before any restart, so what the ended process wrote is not lost.
void Listener::Read() {
    process_.waitForReadyRead(20);
    pending_ += process_.readAllStandardOutput();
    // Only whole lines are decoded: from "a 1\nb" the line "a 1" goes to lines_ and "b" waits in
    // pending_, so a UTF-8 character split between two reads stays intact.
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
        lines_ << QString::fromUtf8(pending_.left(end));
        pending_.remove(0, end + 1);
    }
    // mosquitto_sub gives up when the broker is away at its start: it is started again.
    if (process_.state() == QProcess::NotRunning)
        Start();
}

const QStringList& Listener::Lines() {
    Read();
    return lines_;
}

// The condition gets every line heard since the start, not just new ones, and is tried at least
// once even with ms 0. One that always returns false simply collects for ms.
bool Listener::WaitFor(const std::function<bool(const QStringList&)>& condition, int ms) {
    QElapsedTimer waited;
    waited.start();
    do {
        Read();
        if (condition(lines_))
            return true;
        QThread::msleep(30);
    } while (waited.elapsed() < ms);
    return false;
}

// The space in head keeps longer topics out: for "a/b" the line "a/b 1" gives "1", while "a/bc 1"
// is passed over. Repeated messages stay in the list.
QStringList Listener::Payloads(const QString& topic) {
    Read();
    QStringList payloads;
    const QString head = topic + QLatin1Char(' ');
    for (const QString& line : lines_)
        if (line.startsWith(head))
            payloads << line.mid(head.size());
    return payloads;
}

// Uses no fixed client id, so the Listener's session is left alone. The exit code is not looked
// at: an empty list can also mean that the subscriber failed.
QStringList Retained(const Broker& broker, const QString& topic) {
    QProcess sub;
    sub.start(QStringLiteral("mosquitto_sub"),
              {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
               QString::number(broker.Port()), QStringLiteral("-t"), topic, QStringLiteral("-v"),
               QStringLiteral("--retained-only"), QStringLiteral("-W"), QStringLiteral("1")});
    sub.waitForFinished(5000);
    return QString::fromUtf8(sub.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

bool RunTool(const QString& program, const QStringList& arguments, QString* output) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(30000);
    if (output != nullptr)
        *output = QString::fromUtf8(process.readAll());
    // The exit code means something only after a normal exit, so a crash or the 30-second limit
    // counts as failure first.
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

Link::Link(const std::string& serial, bool allDevices) {
    sim_ = std::make_unique<sim::Simulator>(dir_.Path() + "/ports");
    // Points into the simulator, so it is valid only as long as sim_ is.
    base_ = &sim_->AddBase(1);
    base_->SetSerialNumber(serial);
    if (allDevices) {
        sim_->AddSubscriber(2);
        sim_->AddDemodulator(3);
    }
    process_.setProcessChannelMode(QProcess::SeparateChannels);
}

// The console goes first, so that it never runs on without its ports.
Link::~Link() {
    Kill();
    sim_.reset();
}

// Meant for one call per Link: creating the ICO link a second time throws. The simulator may
// already be running if the test started it through Sim().
void Link::Start(const std::string& script, const QStringList& args) {
    namespace fs = std::filesystem;
    if (!sim_->IsRunning())
        sim_->Start();
    const fs::path work = fs::path(dir_.Path()) / "work";
    fs::create_directories(work / "Info");
    fs::create_directory_symlink(fs::path(ORVENNA_SOURCE_DIR) / "ICO", work / "ICO");
    // Data is a copy, so changes the console makes there stay in the temporary folder; ICO is a
    // link into the source tree.
    fs::copy(fs::path(ORVENNA_SOURCE_DIR) / "Data", work / "Data", fs::copy_options::recursive);
    WriteFile(QString::fromStdString((work / "Info" / "Info1.inf").string()), QByteArray());
    const QString scriptPath = dir_.FilePath(QStringLiteral("scenario.txt"));
    WriteFile(scriptPath, QByteArray::fromStdString(script));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A value set in the tester's shell must not reach the console, which gets its ports from
    // --port-dir.
    environment.remove(QStringLiteral("ORVENNA_PORT_DIR"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigFolder());
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(QString::fromStdString(work.string()));
    process_.start(QStringLiteral(ORVENNA_DESK),
                   QStringList{QStringLiteral("--port-dir"),
                               QString::fromStdString(sim_->PortDir()), QStringLiteral("--script"),
                               scriptPath} +
                       args);
    process_.waitForStarted(5000);
}

// True says only that the process is not running, which also holds if it never started; success is
// read from ExitCode().
bool Link::Finish(int ms) {
    if (process_.state() == QProcess::NotRunning)
        return true;
    if (process_.waitForFinished(ms))
        return true;
    Kill();
    return false;
}

void Link::Kill() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished();
}

QString Link::Output() {
    output_ += QString::fromUtf8(process_.readAllStandardOutput());
    return output_;
}

QString Link::Errors() {
    errors_ += QString::fromUtf8(process_.readAllStandardError());
    return errors_;
}

// rfind from position 0 can match only at the beginning: "GET_STATE" counts a request that starts
// with it, not one that has it further on. An empty prefix counts every request.
int Link::Requests(const std::string& prefix) const {
    int count = 0;
    for (const sim::Request& request : base_->Requests())
        count += request.bytes.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

} // namespace posttest
