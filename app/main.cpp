// orvenna-desk [--port-dir DIR] [--script FILE]

#include "app/Windows.h"

#include "ui/QtDialogs.h"
#include "ui/RecordingDialogs.h"
#include "ui/ScenarioRunner.h"

#include "link/PortNames.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

void PrintLine(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int RunScript(const QString& path) {
    ui::RecordingDialogs dialogs(PrintLine);
    std::unique_ptr<app::Windows> windows;
    try {
        windows = std::make_unique<app::Windows>(dialogs);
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

int RunInteractive(QApplication& application) {
    ui::QtDialogs dialogs;
    std::unique_ptr<app::Windows> windows;
    try {
        windows = std::make_unique<app::Windows>(dialogs);
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                              QString::fromUtf8(error.what()));
        return 1;
    }
    QObject::connect(windows->Form1.get(), &app::TForm1::Closed, &application, &QApplication::quit);
    windows->Form1->show();
    return application.exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvenna-desk"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvenna_Desk"));
    QApplication::setApplicationVersion(QStringLiteral("27.07.23"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Console for a frequency-hopping radio link and a COFDM video link."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portDir(
        QStringLiteral("port-dir"),
        QStringLiteral("Port COMn is the file DIR/COMn (default: $ORVENNA_PORT_DIR, else the "
                       "system's serial devices)."),
        QStringLiteral("DIR"));
    const QCommandLineOption script(
        QStringLiteral("script"),
        QStringLiteral("Perform the operator actions of FILE, print what it asks, then exit."),
        QStringLiteral("FILE"));
    parser.addOption(portDir);
    parser.addOption(script);
    parser.process(application);

    if (parser.isSet(portDir))
        orv::SetPortDirectory(parser.value(portDir).toStdString());
    else
        orv::UsePortDirectoryFromEnvironment();

    if (parser.isSet(script))
        return RunScript(parser.value(script));
    return RunInteractive(application);
}
