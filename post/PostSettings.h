#pragma once
// The command post's settings, kept in the console's settings file under "post/": whether the
// console publishes (off when never set), the broker, TLS and its files, the user name and the
// console's name. The password is never kept there (PostPassword keeps it).

#include "post/BrokerAddress.h"
#include "post/MqttClient.h"

#include <QString>

namespace post {

struct PostSettings {
    bool enabled = false;
    BrokerAddress broker;
    bool tls = false;
    QString caFile;
    QString certFile;
    QString keyFile;
    QString user;
    QString consoleName; // the machine's name when empty

    bool operator==(const PostSettings&) const = default;
};

PostSettings LoadPostSettings();
void SavePostSettings(const PostSettings& settings);

// The console's name as its topics use it: the one chosen, else the machine's.
QString ConsoleName(const PostSettings& settings);

// The client's options for these settings and password.
ClientOptions OptionsOf(const PostSettings& settings, const QString& password);
// For a run with --command-post HOST[:PORT]: plain TCP, no user, the rest as kept.
ClientOptions CommandLineOptions(const BrokerAddress& broker);

} // namespace post
