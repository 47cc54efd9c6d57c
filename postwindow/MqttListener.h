#pragma once
// The post window's connection to the broker: subscribes to every console's topics
// (orvenna/+/+) and hands each message to the GUI thread. libmosquitto's own network thread
// connects, and after a loss connects again with a growing wait up to thirty seconds. Nothing is
// ever published.

#include "post/MqttClient.h"

#include <QByteArray>
#include <QObject>
#include <QString>

struct mosquitto;
struct mosquitto_message;

namespace postwindow {

class MqttListener : public QObject {
    Q_OBJECT
public:
    explicit MqttListener(post::ClientOptions options);
    ~MqttListener() override;
    MqttListener(const MqttListener&) = delete;
    MqttListener& operator=(const MqttListener&) = delete;

    // Starts the network thread; false (and StatusChanged with why) when it could not start.
    bool Start();
    QString BrokerText() const;

signals:
    void Message(const QByteArray& topic, const QByteArray& payload);
    void StatusChanged(bool connected, const QString& reason);

private:
    static void OnConnect(mosquitto* handle, void* self, int result);
    static void OnDisconnect(mosquitto* handle, void* self, int result);
    static void OnMessage(mosquitto* handle, void* self, const mosquitto_message* message);
    void Report(bool connected, const QString& reason);

    const post::ClientOptions options_;
    mosquitto* handle_ = nullptr;
    bool started_ = false;
};

} // namespace postwindow
