#include "post/MqttClient.h"

#include "post/ClientSetUp.h"
#include "post/PostMessages.h"
#include "post/ReconnectWait.h"

#include <QMetaObject>

#include <mosquitto.h>

#include <chrono>

namespace post {

namespace {

// Seconds without traffic after which the client asks the broker whether it still answers: a
// broker that stopped answering is given up after one and a half times this.
constexpr int kKeepAliveSeconds = 10;
// How long one turn of the network loop may wait for the socket.
constexpr int kLoopMs = 50;
// Messages sent and not yet acknowledged: beyond them the rest waits in the queue.
constexpr int kMostInFlight = 100;
// How long a closing console gives the broker to take its last "0".
constexpr int kGoodbyeMs = 1000;

std::once_flag libraryStarted;

const QByteArray kOnlineOn = "1";
const QByteArray kOnlineOff = "0";

} // namespace

struct MqttClient::Session {
    QString id;            // the ID the connection's will names
    bool accepted = false; // the broker accepted the connection
    int refusal = -1;      // the broker's refusal code, when it refused
    bool leaving = false;  // the console ends the connection itself
    int inFlight = 0;      // sent and not yet acknowledged
    QString tlsError;      // what the TLS layer said last
};

MqttClient::MqttClient(ClientOptions options, const QString& id, QByteArray state)
    : options_(std::move(options)), id_(id), state_(std::move(state)) {
    std::call_once(libraryStarted, [] { mosquitto_lib_init(); });
    thread_ = std::thread([this] { Run(); });
}

MqttClient::~MqttClient() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void MqttClient::SetIdentity(const QString& id, QByteArray state) {
    const std::lock_guard lock(mutex_);
    id_ = id;
    state_ = std::move(state);
    stateSent_ = false;
}

void MqttClient::SetState(QByteArray state) {
    const std::lock_guard lock(mutex_);
    state_ = std::move(state);
    stateSent_ = false;
}

void MqttClient::Post(PostMessage message) {
    const std::lock_guard lock(mutex_);
    queue_.Push(std::move(message));
}

std::size_t MqttClient::Waiting() const {
    const std::lock_guard lock(mutex_);
    return queue_.Size();
}

std::size_t MqttClient::Dropped() const {
    const std::lock_guard lock(mutex_);
    return queue_.Dropped();
}

QString MqttClient::BrokerText() const {
    const QString host = options_.broker.host.contains(QLatin1Char(':'))
                             ? QLatin1Char('[') + options_.broker.host + QLatin1Char(']')
                             : options_.broker.host;
    return host + QLatin1Char(':') + QString::number(options_.broker.port);
}

void MqttClient::Report(bool connected, const QString& reason) {
    QMetaObject::invokeMethod(
        this, [this, connected, reason] { emit StatusChanged(connected, reason); },
        Qt::QueuedConnection);
}

bool MqttClient::Pause(int ms) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void MqttClient::Run() {
    mosquitto* handle = mosquitto_new(nullptr, true, this);
    if (handle == nullptr) {
        Report(false, QStringLiteral("бібліотека MQTT не запустилася"));
        return;
    }
    mosquitto_connect_callback_set(handle, &MqttClient::OnConnect);
    mosquitto_publish_callback_set(handle, &MqttClient::OnPublish);
    mosquitto_log_callback_set(handle, &MqttClient::OnLog);
    const QString setUp = SetUpClient(handle, options_);
    if (!setUp.isEmpty()) {
        // Nothing to try with: said once, then the thread waits for the end.
        Report(false, setUp);
        while (Pause(3600 * 1000)) {
        }
        mosquitto_destroy(handle);
        return;
    }

    ReconnectWait wait;
    for (;;) {
        Session session;
        session_ = &session;
        const bool accepted = Connect(handle, session);
        session_ = nullptr;
        if (accepted)
            wait.Reset();
        {
            const std::lock_guard lock(mutex_);
            if (stopping_)
                break;
        }
        // A change of ID connects again at once under the new one.
        if (session.leaving)
            continue;
        if (!Pause(wait.NextMs()))
            break;
    }
    mosquitto_destroy(handle);
}

bool MqttClient::Connect(mosquitto* handle, Session& session) {
    {
        const std::lock_guard lock(mutex_);
        session.id = id_;
        stateSent_ = false;
    }
    const QByteArray online = Topic(session.id, kOnline);
    mosquitto_will_set(handle, online.constData(), static_cast<int>(kOnlineOff.size()),
                       kOnlineOff.constData(), 1, true);
    const QByteArray host = options_.broker.host.toUtf8();
    int result =
        mosquitto_connect_async(handle, host.constData(), options_.broker.port, kKeepAliveSeconds);
    bool stopped = false;
    if (result == MOSQ_ERR_SUCCESS) {
        for (;;) {
            result = mosquitto_loop(handle, kLoopMs, 1);
            if (result != MOSQ_ERR_SUCCESS || session.refusal >= 0)
                break;
            {
                const std::lock_guard lock(mutex_);
                stopped = stopping_;
            }
            if (stopped || !Serve(handle, session))
                break;
        }
    }
    if (stopped && session.accepted) {
        // The console closes: what it still holds goes first, then it says so itself, as the
        // will would.
        Serve(handle, session);
        Publish(handle, session, online, kOnlineOff, true);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGoodbyeMs);
        while (session.inFlight > 0 && std::chrono::steady_clock::now() < until &&
               mosquitto_loop(handle, kLoopMs, 1) == MOSQ_ERR_SUCCESS) {
        }
    }
    mosquitto_disconnect(handle);
    if (stopped || session.leaving) {
        Report(false, QString());
    } else if (session.refusal > 0) {
        Report(false, QStringLiteral("брокер відмовив: %1")
                          .arg(QString::fromUtf8(mosquitto_connack_string(session.refusal))));
    } else if (!session.tlsError.isEmpty()) {
        Report(false, session.tlsError);
    } else {
        Report(false, ResultText(result));
    }
    return session.accepted;
}

bool MqttClient::Serve(mosquitto* handle, Session& session) {
    if (!session.accepted)
        return true;
    QString id;
    QByteArray state;
    {
        const std::lock_guard lock(mutex_);
        id = id_;
        if (!stateSent_)
            state = state_;
        stateSent_ = true;
    }
    if (id != session.id) {
        // The topics move: the old ones are emptied (an empty retained message removes them),
        // and the next connection's will names the new ones.
        Publish(handle, session, Topic(session.id, kState), QByteArray(), true);
        Publish(handle, session, Topic(session.id, kOnline), QByteArray(), true);
        session.leaving = true;
        return false;
    }
    if (!state.isEmpty())
        Publish(handle, session, Topic(session.id, kState), state, true);
    while (session.inFlight < kMostInFlight) {
        PostMessage message;
        {
            const std::lock_guard lock(mutex_);
            std::optional<PostMessage> next = queue_.Pop();
            if (!next)
                break;
            message = std::move(*next);
        }
        Publish(handle, session, message.topic, message.payload, message.retained);
    }
    return true;
}

void MqttClient::Publish(mosquitto* handle, Session& session, const QByteArray& topic,
                         const QByteArray& payload, bool retained) {
    const int result =
        mosquitto_publish(handle, nullptr, topic.constData(), static_cast<int>(payload.size()),
                          payload.isEmpty() ? nullptr : payload.constData(), 1, retained);
    if (result == MOSQ_ERR_SUCCESS)
        ++session.inFlight;
}

void MqttClient::OnConnect(mosquitto* handle, void* self, int result) {
    auto* client = static_cast<MqttClient*>(self);
    Session* session = client->session_;
    if (session == nullptr)
        return;
    if (result != 0) {
        session->refusal = result;
        return;
    }
    session->accepted = true;
    client->Publish(handle, *session, Topic(session->id, kOnline), kOnlineOn, true);
    client->Report(true, QString());
}

void MqttClient::OnPublish(mosquitto*, void* self, int) {
    Session* session = static_cast<MqttClient*>(self)->session_;
    if (session != nullptr && session->inFlight > 0)
        --session->inFlight;
}

void MqttClient::OnLog(mosquitto*, void* self, int level, const char* text) {
    Session* session = static_cast<MqttClient*>(self)->session_;
    if (session == nullptr || level != MOSQ_LOG_ERR || text == nullptr)
        return;
    const QString line = QString::fromUtf8(text);
    if (!line.contains(QLatin1String("OpenSSL"), Qt::CaseInsensitive) &&
        !line.contains(QLatin1String("TLS"), Qt::CaseInsensitive))
        return;
    if (line.contains(QLatin1String("certificate verify failed")))
        session->tlsError =
            QStringLiteral("сертифікат брокера не підтверджено вказаним центром сертифікації (%1)")
                .arg(line);
    else if (session->tlsError.isEmpty())
        session->tlsError = QStringLiteral("помилка TLS (%1)").arg(line);
}

} // namespace post
