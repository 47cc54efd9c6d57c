#pragma once
// What the console tells the command post, built on the GUI thread and handed to the client's
// network thread: the link's state whenever it changed, each poll tick's figures, and each red
// or green line of the log pane. The topics are named by the serial number of the last base
// station connected in this run, before that by the console's name, so that a link whose base
// was lost stays where the post saw it.

#include "post/MqttClient.h"
#include "post/PostMessages.h"

#include "record/RecordLines.h"

#include "plot/TickFigures.h"

#include "journal/ExchangeLog.h"

#include <QObject>

#include <functional>
#include <memory>

namespace post {

class Publisher : public QObject {
    Q_OBJECT
public:
    // state: reads the link's state as it is now (the console's name included); the state word
    // and the video text are the last tick's.
    Publisher(ClientOptions options, std::function<LinkState()> state);
    ~Publisher() override;

    // Something the state is made of may have changed.
    void Refresh();
    void Tick(const plot::TickFigures& figures);
    void PaneLine(const orv::LogLine& line);

    bool Connected() const { return connected_; }
    QString BrokerText() const { return client_->BrokerText(); }
    const MqttClient& Client() const { return *client_; }

signals:
    // The broker accepted the console, or lost it (reason as MqttClient says it).
    void StatusChanged(bool connected, const QString& reason);

private:
    QString Id(const LinkState& state);

    std::function<LinkState()> read_;
    std::unique_ptr<MqttClient> client_;
    record::Timestamps times_;
    QString serial_; // of the last base station connected
    QString id_;
    LinkState last_;
    QString video_; // the last tick's video text and state word
    QString stateWord_;
    bool connected_ = false;
};

} // namespace post
