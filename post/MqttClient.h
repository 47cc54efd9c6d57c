#pragma once
// The console's connection to the command post's broker (libmosquitto), on a network thread of
// its own: the GUI thread only hands it messages (SetIdentity, SetState, Post), which take a
// lock for a moment and never wait for the network. The thread connects, says the console is
// on line ("1" on ID/online, retained, with a last will of "0"), keeps the latest state there
// (retained), and sends the queued telemetry and events in order. A broker that is away is
// tried again after ReconnectWait's growing wait; meanwhile the queue keeps the last ten
// minutes. A change of ID clears the old ID's retained topics and connects again under the new
// one. Nothing received is acted on: the client subscribes to nothing.

#include "post/BrokerAddress.h"
#include "post/PostQueue.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

struct mosquitto;

namespace post {

struct ClientOptions {
    BrokerAddress broker;
    bool tls = false;
    QString caFile;   // the certificate authority that signed the broker's certificate
    QString certFile; // the console's own certificate and key, when the broker asks for one
    QString keyFile;
    QString user; // no user name and password when empty
    QString password;
};

class MqttClient : public QObject {
    Q_OBJECT
public:
    // Starts the network thread at once; id names the console's topics.
    MqttClient(ClientOptions options, const QString& id, QByteArray state);
    // Says "0" on the online topic when connected, then ends the thread (within about a
    // second whatever the broker does).
    ~MqttClient() override;
    MqttClient(const MqttClient&) = delete;
    MqttClient& operator=(const MqttClient&) = delete;

    // The ID of the console's topics from now on, with the state to keep there.
    void SetIdentity(const QString& id, QByteArray state);
    // The retained state, sent when it is connected (only the latest one counts).
    void SetState(QByteArray state);
    // A telemetry or event message, queued until the broker takes it.
    void Post(PostMessage message);

    // How much waits in the queue, and how much was let go unsent (tests, bench).
    std::size_t Waiting() const;
    std::size_t Dropped() const;

    // "HOST:PORT", as the status tells it.
    QString BrokerText() const;

signals:
    // The broker accepted the connection (connected), or the connection ended or failed:
    // reason (Ukrainian with the library's words) says why, empty when it was the console's
    // own doing.
    void StatusChanged(bool connected, const QString& reason);

private:
    struct Session;
    void Run();
    // One connection from its attempt to its end; returns whether the broker had accepted it.
    bool Connect(mosquitto* handle, Session& session);
    // Sends what is due while connected; false when the connection has to end.
    bool Serve(mosquitto* handle, Session& session);
    void Publish(mosquitto* handle, Session& session, const QByteArray& topic,
                 const QByteArray& payload, bool retained);
    void Report(bool connected, const QString& reason);
    // Waits ms unless stopped meanwhile; false when stopped.
    bool Pause(int ms);

    static void OnConnect(mosquitto* handle, void* self, int result);
    static void OnPublish(mosquitto* handle, void* self, int messageId);
    static void OnLog(mosquitto* handle, void* self, int level, const char* text);

    const ClientOptions options_;
    mutable std::mutex mutex_; // guards what follows up to the thread
    std::condition_variable wake_;
    bool stopping_ = false;
    QString id_;
    QByteArray state_;
    bool stateSent_ = false;
    PostQueue queue_;
    std::thread thread_;

    // The thread's own.
    Session* session_ = nullptr;
};

} // namespace post
