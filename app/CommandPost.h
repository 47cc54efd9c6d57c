#pragma once
// The console's side of the command post: publishes the link's state, the poll's figures and
// the pane's red and green lines to an MQTT broker while the operator has it on (the
// "Командний пункт" dialog, kept in the settings) or the command line asks for it
// (--command-post HOST[:PORT], for that run only). Off, it makes nothing: no socket, no panel,
// no line. On, a small panel at the status bar's end says whether the broker has the console,
// and a reason the connection failed is written once in red.

#include "post/PostSettings.h"
#include "post/Publisher.h"

#include "app/CommandPostView.h"
#include "app/StatusPoll.h"

#include "console/Console.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>

namespace app {

class CommandPost : public QObject {
    Q_OBJECT
public:
    // commandLine: the broker of --command-post, which overrides the settings for this run.
    CommandPost(orv::Console& console, StatusPoll& poll, CommandPostView& view,
                std::optional<post::BrokerAddress> commandLine);
    ~CommandPost() override;

    // The operator's dialog; what it keeps takes effect at once (not in a command-line run).
    void OpenDialog();

    const post::Publisher* Publishing() const { return publisher_.get(); }

private:
    // Starts or stops publishing as the settings say (reading the password first).
    void FollowSettings();
    void Start(post::ClientOptions options, const QString& name);
    void Stop();
    void ShowStatus(bool connected, const QString& reason);
    post::LinkState ReadState(const QString& name) const;
    void AppendRedLine(const QString& text);

    orv::Console& console_;
    StatusPoll& poll_;
    CommandPostView& view_;
    const bool commandLine_;
    std::unique_ptr<post::Publisher> publisher_;
    QString lastReason_;
    int generation_ = 0; // a password read for an older choice is not used
};

} // namespace app
