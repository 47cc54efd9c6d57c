// orvenna-desk [--port-dir DIR] [--script FILE] [--watch FILE] [Qt's options]

#include "app/CommandLine.h"
#include "app/RunWatch.h"
#include "app/TForm4.h"
#include "app/Windows.h"
#include "app/WorkingFolder.h"

#include "ui/Fonts.h"
#include "ui/QtDialogs.h"
#include "ui/RecordingDialogs.h"
#include "ui/ScenarioRunner.h"

#include "link/ConsoleSettings.h"
#include "link/PasswordMask.h"
#include "link/PortNames.h"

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

void PrintLine(const QString& line) {
    const QByteArray bytes = orv::MaskPasswords(line).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int RunScript(const QString& path, const orv::PortMap& ports) {
    ui::RecordingDialogs dialogs(PrintLine);
    std::unique_ptr<app::Windows> windows;
    try {
        windows = std::make_unique<app::Windows>(dialogs, ports);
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

int RunInteractive(QApplication& application, const orv::PortMap& ports) {
    ui::QtDialogs dialogs;
    std::unique_ptr<app::Windows> windows;
    try {
        windows = std::make_unique<app::Windows>(dialogs, ports);
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Orvenna_Desk"),
                              QString::fromUtf8(error.what()));
        return 1;
    }
    QObject::connect(windows->Form1.get(), &app::TForm1::Closed, &application, &QApplication::quit);
    windows->Form1->show();
    return application.exec();
}

// Nothing to show on a machine without a display: unattended runs then go offscreen.
void ChooseOffscreenWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
                       "every few seconds (soak runs)."),
        QStringLiteral("FILE"));
    parser.addOption(portDir);
    parser.addOption(script);
    parser.addOption(watch);

    // Parsed before the application object exists, so --help and --version need no display;
    // Qt's own options are left to the application object.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(app::WithoutQtOptions(
            arguments, {portDir.names().first(), script.names().first(), watch.names().first()}))) {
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

    // The console later works in its own folder: a relative port folder names a folder below
    // the one it was started in, as --script and --watch do.
    QString portFolder =
        parser.isSet(portDir) ? parser.value(portDir) : qEnvironmentVariable("ORVENNA_PORT_DIR");
    if (!portFolder.isEmpty())
        portFolder = QDir(portFolder).absolutePath();
    const orv::PortMap ports = orv::PortMap::WithEnvironment(portFolder.toStdString());

    if (parser.isSet(script))
        ChooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    // No display name: Qt would append it to every window's caption.
    ui::LoadTahoma();

    // Files named relative to where the console was started keep their meaning.
    const QString scriptPath =
        parser.isSet(script) ? QFileInfo(parser.value(script)).absoluteFilePath() : QString();
    const QString watchPath =
        parser.isSet(watch) ? QFileInfo(parser.value(watch)).absoluteFilePath() : QString();
    const app::WorkingFolder working = app::ChooseWorkingFolder(app::ProcessPlaces());
    if (!working.problem.isEmpty())
        std::fprintf(stderr, "orvenna-desk: %s\n", working.problem.toUtf8().constData());
    QDir::setCurrent(working.folder);
    // The settings file is looked at before anything reads it: an odd one is never opened.
    orv::ConsoleSettings();
    if (const QString problem = orv::SettingsProblem(); !problem.isEmpty())
        std::fprintf(stderr, "orvenna-desk: %s\n", problem.toUtf8().constData());
    std::unique_ptr<app::RunWatch> watcher;
    if (!watchPath.isEmpty())
        watcher = std::make_unique<app::RunWatch>(watchPath);
    if (parser.isSet(script))
        return RunScript(scriptPath, ports);
    return RunInteractive(application, ports);
}
