// The console's command line: its own options, Qt's options let through, help and version.

#include "app/CommandLine.h"

#include "common/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(CommandLine, QtsOwnOptionsAreLeftToQt) {
    struct Case {
        QStringList arguments;
        QStringList own;
    };
    const Case cases[] = {
        {{"orvenna-desk", "-style", "Fusion", "--port-dir", "p"},
         {"orvenna-desk", "--port-dir", "p"}},
        {{"orvenna-desk", "-platform", "offscreen", "--script", "s"},
         {"orvenna-desk", "--script", "s"}},
        {{"orvenna-desk", "--style=Fusion", "-reverse", "--version"},
         {"orvenna-desk", "--version"}},
        {{"orvenna-desk", "--platform", "vnc:size=800x600", "-stylesheet", "a.qss"},
         {"orvenna-desk"}},
        // The console's own options and their values stay, also when a value looks like Qt's.
        {{"orvenna-desk", "--script", "-style", "--watch", "w"},
         {"orvenna-desk", "--script", "-style", "--watch", "w"}},
        // Unknown options stay for the parser to refuse; nothing after "--" is an option.
        {{"orvenna-desk", "-bogus", "--", "-style", "x"},
         {"orvenna-desk", "-bogus", "--", "-style", "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::WithoutQtOptions(c.arguments, {"port-dir", "script", "watch"}), c.own)
            << c.arguments.join(' ').toStdString();
}

struct DeskRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the console; with a folder, its settings and data folders are in that folder.
DeskRun Desk(const QStringList& arguments, const QString& folder = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!folder.isEmpty()) {
        // The console's settings and working folder stay in the test's folder too.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
        process.setWorkingDirectory(folder);
    }
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVENNA_DESK), arguments);
    DeskRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(CommandLine, HelpNamesTheProgramAndHelpAllAddsQtsOptions) {
    const DeskRun help = Desk({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: orvenna-desk [options]")) << help.out.toStdString();
    for (const char* option : {"--port-dir", "--script", "--watch", "--version", "--help-all"})
        EXPECT_TRUE(help.out.contains(option)) << option;
    EXPECT_FALSE(help.out.contains("-platform"));

    const DeskRun all = Desk({"--help-all"});
    EXPECT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_TRUE(all.out.startsWith(help.out)) << all.out.toStdString();
    for (const char* option : {"-platform", "-style"})
        EXPECT_TRUE(all.out.contains(option)) << option;
}

TEST(CommandLine, VersionIsTheProjectsFollowedByTheAboutWindows) {
    for (const QStringList& arguments :
         {QStringList{"--version"}, QStringList{"-style", "Fusion", "--version"}}) {
        const DeskRun run = Desk(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("orvenna-desk " ORVENNA_VERSION " (27.07.23)\n"));
    }
}

TEST(CommandLine, QtOptionsReachQtAndUnknownOptionsAreRefusedByName) {
    ::test::TempDir folder;
    QFile script(folder.FilePath("show.scenario"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("show TForm1 visible\n");
    script.close();
    // Qt's options beside the console's own: the run goes on as without them.
    const DeskRun run = Desk({"-platform", "offscreen", "-style", "Fusion", "--port-dir",
                              folder.FilePath("noports"), "--script", script.fileName()},
                             folder.QPath());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("TForm1.visible=true")) << run.out.toStdString();

    const DeskRun unknown = Desk({"-bogus"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("'bogus'")) << unknown.err.toStdString();
}

// A scenario's unmet expectation is told on standard error, and the exit code says so.
TEST(CommandLine, AnUnmetExpectationEndsTheRunWithCodeThree) {
    ::test::TempDir folder;
    QFile script(folder.FilePath("expect.scenario"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("expect TForm1.visible=true\n"
                 "expect SBStatusBase.down=true\n"
                 "show SBStatusBase down\n");
    script.close();
    const DeskRun run = Desk(
        {"--port-dir", folder.FilePath("noports"), "--script", script.fileName()}, folder.QPath());
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.out.contains("SBStatusBase.down=false\n")) << "the run went on";
    EXPECT_TRUE(run.err.contains("unmet: line 2: SBStatusBase.down is \"false\", expected "
                                 "\"true\""))
        << run.err.toStdString();
}

// A FIFO where the settings file should be would hold the start-up for ever: the console starts
// with its defaults, says so, and never opens nor replaces it.
TEST(CommandLine, AnOddSettingsFileIsNeverOpenedAndTheConsoleSaysSo) {
    ::test::TempDir folder;
    ASSERT_TRUE(QDir(folder.QPath()).mkpath("config/orvenna-desk"));
    const QByteArray fifo =
        QFile::encodeName(folder.FilePath("config/orvenna-desk/orvenna-desk.conf"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    QFile script(folder.FilePath("start.scenario"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Checking "Logfile" writes a setting.
    script.write("click CheckBox5\nclick CheckBox5\nlog\n");
    script.close();
    const DeskRun run = Desk(
        {"--port-dir", folder.FilePath("noports"), "--script", script.fileName()}, folder.QPath());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString said = QStringLiteral("Налаштування не прочитано: ") +
                         QString::fromLocal8Bit(fifo) + QStringLiteral(" не звичайний файл.");
    EXPECT_TRUE(run.err.contains(said)) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(said)) << "in the log pane: " << run.out.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A port folder that is not there is said at start-up; the console still starts.
TEST(CommandLine, AMissingPortFolderIsSaid) {
    ::test::TempDir folder;
    QDir().mkpath(folder.FilePath("ports"));
    QFile script(folder.FilePath("show.scenario"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("show TForm1 visible\n");
    script.close();
    for (const char* ports : {"noports", "ports"}) {
        SCOPED_TRACE(ports);
        const QString portDir = folder.FilePath(ports);
        const DeskRun run =
            Desk({"--port-dir", portDir, "--script", script.fileName()}, folder.QPath());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("TForm1.visible=true\n")) << run.out.toStdString();
        EXPECT_EQ(run.err.contains("Теки портів " + portDir + " немає"),
                  QString(ports) == "noports")
            << run.err.toStdString();
    }
}

// Without a display and without Qt's platform option the console says what to do and ends
// before it touches any folder.
TEST(CommandLine, WithoutADisplayTheConsoleSaysHowToRunIt) {
    ::test::TempDir folder;
    const DeskRun run = Desk({"--port-dir", folder.FilePath("ports")}, folder.QPath());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("немає дисплея")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("-platform vnc")) << run.err.toStdString();
    EXPECT_TRUE(QDir(folder.QPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
