#pragma once
// A real MQTT broker for the command post's tests (mosquitto on a private port, its
// configuration and database in a temporary folder), a subscriber that writes down every
// message it hears, and a console with a simulator of its own that publishes to the broker.

#include "common/TempDir.h"

#include "sim/Simulator.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

namespace posttest {

class Broker {
public:
    // extra: configuration lines for the listener (TLS, password file); the port is chosen.
    // anonymous: whether a client without a user name is let in.
    explicit Broker(QString extra = {}, bool anonymous = true);
    ~Broker();

    // Starts mosquitto and waits until it takes connections; false (with why) when it cannot
    // start here.
    bool Start(QString* why);
    // Ends it as a service manager would (SIGTERM): its database is written.
    void Stop();
    int Port() const { return port_; }
    QString Folder() const { return dir_.QPath(); }
    // What the broker itself printed (its log).
    QString Log();

private:
    test::TempDir dir_;
    QString extra_;
    bool anonymous_;
    int port_ = 0;
    QProcess process_;
    QString log_;
};

// mosquitto_sub over orvenna/#, with a persistent session: what is published while it is away
// (a broker's restart) is kept for it.
class Listener {
public:
    explicit Listener(const Broker& broker, QString topic = QStringLiteral("orvenna/#"));
    ~Listener();

    // "TOPIC PAYLOAD" lines heard so far.
    const QStringList& Lines();
    // Waits until a line satisfies condition, up to ms; true when one did.
    bool WaitFor(const std::function<bool(const QStringList&)>& condition, int ms);
    // The payloads heard on topic, in order.
    QStringList Payloads(const QString& topic);

private:
    void Read();
    void Start();

    const Broker& broker_;
    const QString topic_;
    QProcess process_;
    QByteArray pending_;
    QStringList lines_;
};

// The retained messages under topic now, as "TOPIC PAYLOAD" lines (a fresh subscriber that
// waits a second for them).
QStringList Retained(const Broker& broker, const QString& topic);

// Runs a program (openssl, mosquitto_passwd) to its end; false when it failed.
bool RunTool(const QString& program, const QStringList& arguments, QString* output = nullptr);

// A console on a scenario with its own simulated base station (serial number given), started
// in the background with --command-post.
class Link {
public:
    // allDevices: a subscriber on COM2 and a demodulator on COM3 too.
    explicit Link(const std::string& serial, bool allDevices = false);
    ~Link();

    sim::BaseStation& Base() { return *base_; }
    sim::Simulator& Sim() { return *sim_; }
    // args: added after --port-dir and --script (e.g. --command-post 127.0.0.1:PORT).
    void Start(const std::string& script, const QStringList& args);
    // Waits for the end; false when it had to be killed after ms.
    bool Finish(int ms);
    void Kill();
    int ExitCode() const { return process_.exitCode(); }
    QString Output();
    QString Errors();
    // Where the console keeps its settings (XDG_CONFIG_HOME).
    QString ConfigFolder() const { return dir_.FilePath(QStringLiteral("config")); }
    QString Folder() const { return dir_.QPath(); }
    // Requests the base received that begin with prefix.
    int Requests(const std::string& prefix) const;

private:
    test::TempDir dir_;
    std::unique_ptr<sim::Simulator> sim_;
    sim::BaseStation* base_ = nullptr;
    QProcess process_;
    QString output_;
    QString errors_;
};

} // namespace posttest
