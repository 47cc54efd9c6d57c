/*
 * Receives the consoles' messages through libmosquitto and re-emits them as Qt signals. The
 * library's callbacks run on its network thread and touch no widget: they copy what they need and
 * queue the emission to this object's thread. Start sets callbacks and options before connecting,
 * and OnConnect subscribes once the broker accepts.
 */
#include "postwindow/MqttListener.h"

#include "post/ClientSetUp.h"

#include <QMetaObject>

#include <mosquitto.h>

namespace postwindow {

namespace {

constexpr int kKeepAliveSeconds = 10;
// Each + matches one level, which gives the three-level topics that LinkBoard::Feed accepts.
constexpr char kAllLinks[] = "orvenna/+/+";

} // namespace

MqttListener::MqttListener(post::ClientOptions options) : options_(std::move(options)) {
    mosquitto_lib_init();
    // No client ID is given, so the session must be a clean one; this comes back as self in the
    // callbacks.
    handle_ = mosquitto_new(nullptr, true, this);
}

MqttListener::~MqttListener() {
    if (handle_ == nullptr)
        return;
    if (started_) {
        // Disconnecting first lets the loop end; loop_stop without force waits for the thread, so
        // no callback can reach this object once it is destroyed.
        mosquitto_disconnect(handle_);
        mosquitto_loop_stop(handle_, false);
    }
    mosquitto_destroy(handle_);
}

QString MqttListener::BrokerText() const {
    return options_.broker.host + QLatin1Char(':') + QString::number(options_.broker.port);
}

void MqttListener::Report(bool connected, const QString& reason) {
    // Queued even when Start calls it, so the signal arrives only once the event loop runs, after
    // Start has returned.
    QMetaObject::invokeMethod(
        this, [this, connected, reason] { emit StatusChanged(connected, reason); },
        Qt::QueuedConnection);
}

bool MqttListener::Start() {
    if (handle_ == nullptr) {
        Report(false, QStringLiteral("бібліотека MQTT не запустилася"));
        return false;
    }
    mosquitto_connect_callback_set(handle_, &MqttListener::OnConnect);
    mosquitto_disconnect_callback_set(handle_, &MqttListener::OnDisconnect);
    mosquitto_message_callback_set(handle_, &MqttListener::OnMessage);
    mosquitto_reconnect_delay_set(handle_, 1, 30, true);
    if (const QString setUp = post::SetUpClient(handle_, options_); !setUp.isEmpty()) {
        Report(false, setUp);
        return false;
    }
    const QByteArray host = options_.broker.host.toUtf8();
    const int connecting =
        mosquitto_connect_async(handle_, host.constData(), options_.broker.port, kKeepAliveSeconds);
    if (connecting != MOSQ_ERR_SUCCESS)
        Report(false, post::ResultText(connecting));
    // The loop's thread tries again after a failed first attempt as after a loss.
    const int started = mosquitto_loop_start(handle_);
    if (started != MOSQ_ERR_SUCCESS) {
        Report(false, post::ResultText(started));
        return false;
    }
    // Set only once the thread runs: after a failed start the destructor just destroys the handle.
    started_ = true;
    return true;
}

void MqttListener::OnConnect(mosquitto* handle, void* self, int result) {
    auto* listener = static_cast<MqttListener*>(self);
    if (result != 0) {
        listener->Report(false, QStringLiteral("брокер відмовив: %1")
                                    .arg(QString::fromUtf8(mosquitto_connack_string(result))));
        return;
    }
    // The broker forgets a clean session's subscriptions when the connection ends, so they are
    // made anew on each accepted connection.
    mosquitto_subscribe(handle, nullptr, kAllLinks, 1);
    listener->Report(true, QString());
}

void MqttListener::OnDisconnect(mosquitto*, void* self, int result) {
    // A result of 0 means the disconnect was asked for, and no reason is given.
    static_cast<MqttListener*>(self)->Report(false,
                                             result == 0 ? QString() : post::ResultText(result));
}

void MqttListener::OnMessage(mosquitto*, void* self, const struct mosquitto_message* message) {
    auto* listener = static_cast<MqttListener*>(self);
    const QByteArray topic(message->topic);
    // The library frees the message after the callback, hence the deep copies. The length is
    // passed because a payload has no terminating zero; length 0 gives the empty array that
    // removes a row.
    const QByteArray payload(static_cast<const char*>(message->payload), message->payloadlen);
    QMetaObject::invokeMethod(
        listener, [listener, topic, payload] { emit listener->Message(topic, payload); },
        Qt::QueuedConnection);
}

} // namespace postwindow
