// orvenna-post [--broker HOST[:PORT]] [--tls --ca FILE [--cert FILE --key FILE]] [--user NAME]
//              [--script FILE] [Qt's options]
// The command post's window: every link that publishes to the broker, read-only.

#include "postwindow/MqttListener.h"
#include "postwindow/TPostWindow.h"

#include "post/BrokerAddress.h"

#include "ui/RecordingDialogs.h"
#include "ui/ScenarioRunner.h"

#include "journal/ExchangeLog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

#ifndef ORVENNA_VERSION
// Stands in when the build defines no version, so that the file still compiles; --version then
// prints 0.
#define ORVENNA_VERSION "0"
#endif

namespace {

// Writes UTF-8 whatever the locale, and flushes after each line so that a program reading through
// a pipe gets it at once.
void PrintLine(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

// Returns 2 for a bad command line or broker address and 0 after --help or --version. Otherwise
// the result is that of the event loop or, with --script, of the scenario.
int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("orvenna-post"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVENNA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The command post of Orvenna_Desk consoles: the state and telemetry of "
                       "every link that publishes to an MQTT broker, read-only."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption broker(
        QStringLiteral("broker"),
        QStringLiteral("The broker at HOST[:PORT] (default: the post's settings, else "
                       "localhost:1883, 8883 with --tls)."),
        QStringLiteral("HOST[:PORT]"));
    const QCommandLineOption tls(QStringLiteral("tls"), QStringLiteral("Connect with TLS."));
    const QCommandLineOption ca(QStringLiteral("ca"),
                                QStringLiteral("The certificate authority of the broker's "
                                               "certificate (with --tls)."),
                                QStringLiteral("FILE"));
    const QCommandLineOption cert(QStringLiteral("cert"),
                                  QStringLiteral("The post's own certificate (with --tls)."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption key(QStringLiteral("key"),
                                 QStringLiteral("The key of the post's certificate."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption user(
        QStringLiteral("user"),
        QStringLiteral("The user name at the broker; the password is read from "
                       "$ORVENNA_POST_PASSWORD."),
        QStringLiteral("NAME"));
    const QCommandLineOption script(
        QStringLiteral("script"),
        QStringLiteral("Perform the scenario of FILE (show, grab, expect, wait), then exit."),
        QStringLiteral("FILE"));
    parser.addOptions({broker, tls, ca, cert, key, user, script});

    // Read before the application object exists: --help and --version need no display. Qt's
    // own options ("-platform offscreen") are left to the application object.
    QStringList arguments;
    // The parser would take "-platform" for a group of one-letter options and fail, so the option
    // and its value are left out of the copy it sees: "orvenna-post -platform offscreen --tls"
    // becomes "orvenna-post --tls". argv itself is untouched, so QApplication still finds the
    // pair. A final "-platform" without a value is kept and reported as an error.
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("-platform") && i + 1 < argc) {
            ++i;
            continue;
        }
        arguments << argument;
    }
    // parse only reports errors, whereas process would need the application object and would end
    // the program itself.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "orvenna-post: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        // Without an application object Qt leaves a placeholder where the program's name belongs,
        // so the name set above is put in.
        const QString text = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                       QCoreApplication::applicationName());
        std::fputs(text.toUtf8().constData(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("orvenna-post %s\n", ORVENNA_VERSION);
        return 0;
    }
    // A scenario needs no display.
    if (parser.isSet(script) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor chooses the platform plugin, so QT_QPA_PLATFORM has to be set before this
    // line.
    QApplication application(argc, argv);

    // The post's own settings give what the command line leaves out.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("orvenna-desk"),
                       QStringLiteral("orvenna-post"));
    post::ClientOptions options;
    // The command line can only switch TLS on; when the settings ask for it, leaving out --tls
    // does not switch it off.
    options.tls = parser.isSet(tls) || settings.value(QStringLiteral("tls"), false).toBool();
    const QString address =
        parser.isSet(broker)
            ? parser.value(broker)
            : settings.value(QStringLiteral("broker"), QStringLiteral("localhost")).toString();
    const std::optional<post::BrokerAddress> parsed = post::ParseBrokerAddress(address);
    if (!parsed) {
        std::fprintf(stderr, "orvenna-post: --broker: not HOST[:PORT]: %s\n",
                     address.toUtf8().constData());
        return 2;
    }
    options.broker = *parsed;
    // Whether a port was given is judged from the address text. With TLS, "host" has no colon and
    // gets the TLS port, while "host:1884" has exactly one and keeps 1884. Several colons without
    // brackets are taken as a bare IPv6 address that names no port.
    if (options.tls && !address.contains(QLatin1Char(']')) && address.count(QLatin1Char(':')) != 1)
        options.broker.port = post::kMqttTlsPort;
    // An option given with an empty value still counts as set and hides the stored one. A key
    // missing from the settings gives an empty text.
    const auto value = [&](const QCommandLineOption& option, const char* keyName) {
        return parser.isSet(option) ? parser.value(option)
                                    : settings.value(QLatin1String(keyName)).toString();
    };
    options.caFile = value(ca, "ca");
    options.certFile = value(cert, "cert");
    options.keyFile = value(key, "key");
    options.user = value(user, "user");
    // Taken from the environment alone, neither from an argument nor from the settings; empty when
    // the variable is not set.
    options.password = qEnvironmentVariable("ORVENNA_POST_PASSWORD");

    // Declared before the listener, so it is destroyed after it and still exists while the
    // listener shuts down.
    postwindow::TPostWindow window;
    postwindow::MqttListener listener(options);
    const QString brokerText = listener.BrokerText();
    QObject::connect(&listener, &postwindow::MqttListener::Message, &window,
                     &postwindow::TPostWindow::Feed);
    // The window is the context object, so the lambda runs in the window's thread even if the
    // signal is emitted from another one. brokerText is captured by value.
    QObject::connect(&listener, &postwindow::MqttListener::StatusChanged, &window,
                     [&window, brokerText](bool connected, const QString& reason) {
                         window.ShowBroker(brokerText, connected, reason);
                     });
    // Shown before the start, so that the first real status replaces this text and not the other
    // way round.
    window.ShowBroker(brokerText, false, QString());
    // The signals are connected by now, so no early status is lost. The result can be ignored
    // because a failed start also arrives through StatusChanged; the window stays open and shows
    // the reason.
    listener.Start();
    window.show();
    if (!parser.isSet(script))
        return application.exec();

    // The dialogs and the log are declared before the runner, which is given both, so they outlive
    // it. The log is a fresh one, as this program keeps no exchange log of its own.
    ui::RecordingDialogs dialogs(PrintLine);
    const orv::ExchangeLog log;
    ui::ScenarioRunner runner({&window}, log, dialogs, PrintLine);
    const QString path = QFileInfo(parser.value(script)).absoluteFilePath();
    const int code = runner.RunFile(path);
    // The reason for a failure goes to stderr, apart from the lines PrintLine writes to stdout.
    if (code != ui::ScenarioRunner::kExitOk)
        std::fprintf(stderr, "orvenna-post: %s: %s\n", qPrintable(path),
                     runner.Failure().toUtf8().constData());
    return code;
}
