/*
 * Moves the command post's settings between the console's settings file and PostSettings, and
 * turns them into the options an MQTT client takes. Loading and saving go through the same key
 * constants, so what one writes the other finds. The password is not part of the settings; the
 * caller obtains it separately and passes it to OptionsOf.
 */
#include "post/PostSettings.h"

#include "console/ConsoleSettings.h"

#include <QSysInfo>

namespace post {

namespace {

// Renaming a key orphans the value already stored under the old one, and loading then falls back
// to the default.
const QString kEnabled = QStringLiteral("post/enabled");
const QString kHost = QStringLiteral("post/host");
const QString kPort = QStringLiteral("post/port");
const QString kTls = QStringLiteral("post/tls");
const QString kCa = QStringLiteral("post/ca");
const QString kCert = QStringLiteral("post/cert");
const QString kKey = QStringLiteral("post/key");
const QString kUser = QStringLiteral("post/user");
const QString kName = QStringLiteral("post/name");

} // namespace

PostSettings LoadPostSettings() {
    const QSettings file = orv::ConsoleSettings();
    PostSettings settings;
    settings.enabled = file.value(kEnabled, false).toBool();
    settings.broker.host = file.value(kHost, QStringLiteral("localhost")).toString();
    // Read before the port, whose default depends on it.
    settings.tls = file.value(kTls, false).toBool();
    bool number = false;
    const int port = file.value(kPort).toInt(&number);
    // A port that is missing, not a number or out of range falls back to the default for the
    // transport: a stored 70000 with TLS on gives kMqttTlsPort.
    settings.broker.port =
        number && port > 0 && port <= 65535 ? port : (settings.tls ? kMqttTlsPort : kMqttPort);
    settings.caFile = file.value(kCa).toString();
    settings.certFile = file.value(kCert).toString();
    settings.keyFile = file.value(kKey).toString();
    settings.user = file.value(kUser).toString();
    settings.consoleName = file.value(kName).toString();
    return settings;
}

void SavePostSettings(const PostSettings& settings) {
    QSettings file = orv::ConsoleSettings();
    file.setValue(kEnabled, settings.enabled);
    file.setValue(kHost, settings.broker.host);
    // A default port chosen while loading is stored here as an ordinary number, so changing only
    // the TLS entry in the file later does not move it.
    file.setValue(kPort, settings.broker.port);
    file.setValue(kTls, settings.tls);
    file.setValue(kCa, settings.caFile);
    file.setValue(kCert, settings.certFile);
    file.setValue(kKey, settings.keyFile);
    file.setValue(kUser, settings.user);
    file.setValue(kName, settings.consoleName);
}

QString ConsoleName(const PostSettings& settings) {
    // A name of blanks alone counts as not chosen.
    const QString chosen = settings.consoleName.trimmed();
    return chosen.isEmpty() ? QSysInfo::machineHostName() : chosen;
}

// enabled and consoleName have no place in the client's options; callers take them from the
// settings.
ClientOptions OptionsOf(const PostSettings& settings, const QString& password) {
    ClientOptions options;
    options.broker = settings.broker;
    options.tls = settings.tls;
    options.caFile = settings.caFile;
    options.certFile = settings.certFile;
    options.keyFile = settings.keyFile;
    options.user = settings.user;
    options.password = password;
    return options;
}

ClientOptions CommandLineOptions(const BrokerAddress& broker) {
    // Everything but the broker stays at the defaults of ClientOptions; the settings file is not
    // read.
    ClientOptions options;
    options.broker = broker;
    return options;
}

} // namespace post
