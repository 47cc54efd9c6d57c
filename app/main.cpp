// orvenna-desk [--port-dir DIR] [--script FILE] [--watch FILE] [--command-post HOST[:PORT]]
//              [Qt's options]

#include "app/ApplicationIcon.h"
#include "app/CommandLine.h"
#include "app/RunWatch.h"
#include "app/TForm4.h"
#include "app/Windows.h"
#include "app/WorkingFolder.h"
#include "app/WorkingFolderLock.h"

#include "ui/Fonts.h"
#include "ui/QtDialogs.h"
#include "ui/RecordingDialogs.h"
#include "ui/ScenarioRunner.h"

#include "console/ConsoleSettings.h"
#include "link/PortNames.h"
#include "protocol/PasswordMask.h"

#ifdef ORVENNA_COMMAND_POST
#include "post/BrokerAddress.h"
#endif

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <memory>

#ifndef ORVENNA_VERSION
#define ORVENNA_VERSION "0"
#endif

namespace {

// Another console works in the same folder.
constexpr int kExitFolderInUse = 4;

void PrintLine(const QString& line) {
    const QByteArray bytes = orv::MaskPasswords(line).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int RunScript(const QString& path, const orv::PortMap& ports, const QString& commandPost) {
    ui::RecordingDialogs dialogs(PrintLine);
    std::unique_ptr<app::Windows> windows;
    try {
        windows = std::make_unique<app::Windows>(dialogs, ports, commandPost);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvenna-desk: start-up failed: %s\n", error.what());
        return 1;
    }
    windows->Form1->show();
    ui::ScenarioRunner runner(windows->All(), windows->log, dialogs, PrintLine);
    const int code = runner.RunFile(path);
    if (code != ui::ScenarioRunner::kExitOk)
        std::fprintf(stderr, "orvenna-desk: %s: %s\n", qPrintable(path),
                     runner.Failure().toUtf8().constData());
    return code;
}

int RunInteractive(QApplication& application, const orv::PortMap& ports,
                   const QString& commandPost) {
    ui::QtDialogs dialogs;
    std::unique_ptr<app::Windows> windows;
    try {
        windows = std::make_unique<app::Windows>(dialogs, ports, commandPost);
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Orvenna_Desk"),
                              QString::fromUtf8(error.what()));
        return 1;
    }
    QObject::connect(windows->Form1.get(), &app::TForm1::Closed, &application, &QApplication::quit);
    windows->Form1->show();
    return application.exec();
}

// Said on standard error, and in a box as well when the console has a window.
void Tell(const QString& text, bool scripted, bool error) {
    std::fprintf(stderr, "orvenna-desk: %s\n", text.toUtf8().constData());
    if (scripted)
        return;
    ui::QtDialogs dialogs;
    if (error)
        dialogs.ErrorReport(text);
    else
        dialogs.Message(text);
}

// Nothing to show on a machine without a display: unattended runs then go offscreen.
void ChooseOffscreenWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Qt's platform chosen on the command line ("-platform vnc", "--platform=offscreen").
[[maybe_unused]] bool PlatformGiven(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        for (const char* option : {"-platform", "--platform"}) {
            if (argument == QLatin1String(option) ||
                argument.startsWith(QLatin1String(option) + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

// A window needs a display; without one Qt would abort with its own words. Only X11 and
// Wayland say where theirs is: Windows and macOS always have one.
bool DisplayMissing(const QStringList& arguments) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    static_cast<void>(arguments);
    return false;
#else
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !PlatformGiven(arguments);
#endif
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("orvenna-desk"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVENNA_VERSION));

    QCommandLineParser parser;
    // "-style" is one unknown option, not the letters s, t, y, l and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Console for a frequency-hopping radio link and a COFDM video link."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption portDir(
        QStringLiteral("port-dir"),
        QStringLiteral("Port COMn is the file DIR/COMn (default: $ORVENNA_PORT_DIR, else the "
                       "system's serial devices)."),
        QStringLiteral("DIR"));
    const QCommandLineOption script(
        QStringLiteral("script"),
        QStringLiteral("Perform the operator actions of FILE, print what it asks, then exit."),
        QStringLiteral("FILE"));
    const QCommandLineOption watch(
        QStringLiteral("watch"),
        QStringLiteral("Write the longest stall of the window and the exchanges' times to FILE "
                       "every 5 seconds and at the end (soak runs)."),
        QStringLiteral("FILE"));
    const QCommandLineOption commandPost(
        QStringLiteral("command-post"),
        QStringLiteral("Publish the link's state, telemetry and events to the MQTT broker at "
                       "HOST[:PORT] (default port 1883, plain TCP) for this run, whatever the "
                       "command post's settings say."),
        QStringLiteral("HOST[:PORT]"));
    parser.addOption(portDir);
    parser.addOption(script);
    parser.addOption(watch);
    parser.addOption(commandPost);

    // Parsed before the application object exists, so --help and --version need no display;
    // Qt's own options are left to the application object.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(app::WithoutQtOptions(
            arguments, {portDir.names().first(), script.names().first(), watch.names().first(),
                        commandPost.names().first()}))) {
        std::fprintf(stderr, "orvenna-desk: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Without an application object the parser knows no program name.
        QString text = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                 QCoreApplication::applicationName());
        if (parser.isSet(QStringLiteral("help-all")))
            text += app::QtOptionsHelp();
        std::fputs(text.toUtf8().constData(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        // The device-facing version the About window shows follows the program's own.
        std::printf("orvenna-desk %s (%s)\n", ORVENNA_VERSION, app::kAboutVersion);
        return 0;
    }

    const QString broker = parser.value(commandPost);
    if (parser.isSet(commandPost)) {
#ifdef ORVENNA_COMMAND_POST
        if (!post::ParseBrokerAddress(broker)) {
            std::fprintf(stderr, "orvenna-desk: --command-post: not HOST[:PORT]: %s\n",
                         broker.toUtf8().constData());
            return 2;
        }
#else
        std::fputs("orvenna-desk: --command-post: this build has no command post (built "
                   "without libmosquitto)\n",
                   stderr);
        return 2;
#endif
    }

    // The console later works in its own folder: a relative port folder names a folder below
    // the one it was started in, as --script and --watch do.
    QString portFolder =
        parser.isSet(portDir) ? parser.value(portDir) : qEnvironmentVariable("ORVENNA_PORT_DIR");
    if (!portFolder.isEmpty())
        portFolder = QDir(portFolder).absolutePath();
    const orv::PortMap ports = orv::PortMap::WithEnvironment(portFolder.toStdString());

    if (parser.isSet(script)) {
        ChooseOffscreenWithoutDisplay();
    } else if (DisplayMissing(arguments)) {
        std::fputs("orvenna-desk: немає дисплея (DISPLAY не задано). Запустіть пульт у сеансі "
                   "робочого столу, або з -platform vnc, щоб бачити вікно через VNC-переглядач, "
                   "або з -platform offscreen --script ФАЙЛ.\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setWindowIcon(app::ApplicationIcon());
    // No display name: Qt would append it to every window's caption.
    ui::LoadTahoma();
#ifdef Q_OS_WIN
    // What the windows' Tahoma and the system's own font cannot draw comes from the font the
    // installer brings.
    ui::LoadFallbackFont(
        ui::FallbackFontFiles(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts")),
        {QStringLiteral("Tahoma"), QApplication::font().family()});
#endif

    // Files named relative to where the console was started keep their meaning.
    const QString scriptPath =
        parser.isSet(script) ? QFileInfo(parser.value(script)).absoluteFilePath() : QString();
    const QString watchPath =
        parser.isSet(watch) ? QFileInfo(parser.value(watch)).absoluteFilePath() : QString();
    const bool scripted = parser.isSet(script);
    const app::WorkingFolderPlaces places = app::ProcessPlaces();
    app::WorkingFolder working = app::LocateWorkingFolder(places);
    // Before anything in the folder is read, copied or removed, and before any port is opened.
    app::WorkingFolderLock lock(working.folder);
    switch (lock.Take()) {
    case app::WorkingFolderLock::Outcome::Taken:
        break;
    case app::WorkingFolderLock::Outcome::HeldByAnother:
        Tell(lock.Explanation(), scripted, true);
        return kExitFolderInUse;
    case app::WorkingFolderLock::Outcome::Impossible:
        std::fprintf(stderr, "orvenna-desk: %s\n", lock.Explanation().toUtf8().constData());
        break;
    }
    if (working.problem.isEmpty())
        working.problem = app::CopyMissingDefaults(places, working.folder);
    if (!working.problem.isEmpty())
        std::fprintf(stderr, "orvenna-desk: %s\n", working.problem.toUtf8().constData());
    if (!portFolder.isEmpty() && !QFileInfo(portFolder).isDir())
        Tell(QStringLiteral("Теки портів %1 немає: пульт не знайде жодного пристрою.")
                 .arg(QDir::toNativeSeparators(portFolder)),
             scripted, false);
    QDir::setCurrent(working.folder);
    // The settings file is looked at before anything reads it: an odd one is never opened.
    orv::ConsoleSettings();
    if (const QString problem = orv::SettingsProblem(); !problem.isEmpty())
        std::fprintf(stderr, "orvenna-desk: %s\n", problem.toUtf8().constData());
    std::unique_ptr<app::RunWatch> watcher;
    if (!watchPath.isEmpty())
        watcher = std::make_unique<app::RunWatch>(watchPath);
    if (parser.isSet(script))
        return RunScript(scriptPath, ports, broker);
    return RunInteractive(application, ports, broker);
}
