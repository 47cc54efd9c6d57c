/*
 * Turns the link's state, tick figures and log lines into JSON and passes them to the MqttClient.
 * The constructor takes a first snapshot of the state, and Refresh sends a new one only when the
 * state or the ID differs from it. Tick stores its state word and video text before calling
 * Refresh, so the state and any new ID go to the client ahead of that tick's telemetry.
 */
#include "post/Publisher.h"

#include <QDateTime>

namespace post {

Publisher::Publisher(ClientOptions options, std::function<LinkState()> state)
    : read_(std::move(state)) {
    last_ = read_();
    id_ = Id(last_);
    client_ = std::make_unique<MqttClient>(std::move(options), id_, StateJson(times_.Now(), last_));
    connect(client_.get(), &MqttClient::StatusChanged, this,
            [this](bool connected, const QString& reason) {
                connected_ = connected;
                emit StatusChanged(connected, reason);
            });
}

Publisher::~Publisher() = default;

QString Publisher::Id(const LinkState& state) {
    // A disconnected base or an empty serial leaves serial_ as it was, so the ID does not fall
    // back to the console's name.
    if (state.base.connected && !state.base.serial.isEmpty())
        serial_ = state.base.serial;
    return serial_.isEmpty() ? state.console : serial_;
}

void Publisher::Refresh() {
    LinkState now = read_();
    now.state = stateWord_;
    now.video = video_;
    const QString id = Id(now);
    if (id == id_ && now == last_)
        return;
    last_ = now;
    QByteArray json = StateJson(times_.Now(), now);
    if (id != id_) {
        id_ = id;
        client_->SetIdentity(id, std::move(json));
    } else {
        client_->SetState(std::move(json));
    }
}

void Publisher::Tick(const plot::TickFigures& figures) {
    stateWord_ = figures.state;
    video_ = figures.videoText;
    Refresh();
    const QByteArray time = times_.At(figures.timeMs);
    client_->Post({Topic(id_, kTelemetry), TelemetryJson(time, figures), figures.timeMs, false});
}

void Publisher::PaneLine(const orv::LogLine& line) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (std::optional<QByteArray> json = EventJson(times_.At(now), line))
        client_->Post({Topic(id_, kEvents), std::move(*json), now, false});
}

} // namespace post
