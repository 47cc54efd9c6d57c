// The session record in the console's windows against the simulator: the "Logfile" box off
// writes nothing, on it records the connection, the poll's exchanges, the pane and each tick's
// figures as the main window shows them, its state is kept for the next run, and a write that
// fails is reported once while the poll goes on.

#include "WindowsFixture.h"

#include "app/RecordSetting.h"

#include "common/LogTexts.h"

#include "sim/Simulator.h"

#include "link/LinkWorker.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace {

// Stands in for the system's file manager while it lives: remembers what it was asked to show.
class FileManager : public QObject {
    Q_OBJECT
public:
    FileManager() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Show"); }
    ~FileManager() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    Q_INVOKABLE void Show(const QUrl& url) { shown << url; }
    QList<QUrl> shown;
};

class SessionRecordWiring : public SimulatedWindowsFixture {
protected:
    void SetUp() override {
        base = &simulator->AddBase(1);
        simulator->Start();
        work = OwnWorkingFolder();
        StartUp(work);
    }
    void TearDown() override {
        SimulatedWindowsFixture::TearDown();
        // The settings outlive the test in this process.
        app::RememberLogfile(false);
    }
    app::TForm1& form() { return *windows->Form1; }
    void ConnectTheBase() {
        form().SBStatusBase->click();
        orv::WaitForJobs();
        ASSERT_TRUE(windows->console.base.Connected());
        form().TimerReadStatus->stop();
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The number at the start of an edit's text ("-71 dBm", "97 %").
    static QString Figure(const QLineEdit* edit) {
        return edit->text().section(QLatin1Char(' '), 0, 0);
    }

    QString work;
    sim::BaseStation* base = nullptr;
};

TEST_F(SessionRecordWiring, OffByDefaultNothingIsWritten) {
    EXPECT_TRUE(form().CheckBox5->isEnabled());
    EXPECT_FALSE(form().CheckBox5->isChecked());
    ConnectTheBase();
    windows->statusPoll->Tick();
    orv::WaitForJobs();
    EXPECT_FALSE(QFileInfo::exists(QDir(work).filePath("Logs")));
    EXPECT_FALSE(windows->sessionRecord->Running());
}

TEST_F(SessionRecordWiring, RecordsTheConnectionThePollAndTheFiguresTheWindowShows) {
    form().CheckBox5->click();
    ASSERT_TRUE(windows->sessionRecord->Running());
    ConnectTheBase();
    base->SetStateWord("MST_ON");
    base->SetPacketCounts(60, 85);
    base->SetSignalCodes(120, 90);
    base->SetBaseTelemetry(123, 41);
    base->SetSubscriberTelemetry(118, 37);
    windows->statusPoll->Tick();
    orv::WaitForJobs();
    windows->statusPoll->Tick();
    orv::WaitForJobs();

    const QString session = windows->sessionRecord->SessionLogPath();
    EXPECT_TRUE(session.startsWith(QDir(work).filePath("Logs/")));
    const QString text = QString::fromUtf8(Read(session));
    for (const char* expected :
         {"\tbase\tCOM1\trequest\tGET_TYPE\\n", "\tbase\tCOM1\treply\tFR_HOPP_MASTER",
          "\tpane\t\tok\tБазовая станція підключена.",
          "\tpane\t\tinfo\tВизначаємо перелік вільних COM-портів",
          "\tbase\tCOM1\trequest\tGET_QVOL_PACK", "\tbase\tCOM1\trequest\tGET_TELEMETRY_BASE"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();

    const QList<QByteArray> rows = Read(windows->sessionRecord->TelemetryPath()).split('\n');
    ASSERT_EQ(rows.size(), 4) << "header, two ticks, the last line end";
    const QStringList header = QString::fromUtf8(rows[0].trimmed()).split(',');
    const QStringList tick = QString::fromUtf8(rows[2].trimmed()).split(',');
    ASSERT_EQ(tick.size(), header.size());
    auto field = [&](const char* name) { return tick[header.indexOf(QString::fromUtf8(name))]; };
    EXPECT_EQ(field("state"), "MST_ON");
    EXPECT_EQ(field("stream_ant12_pct"), Figure(form().Edit6));
    EXPECT_EQ(field("stream_ant3_pct"), Figure(form().Edit4));
    EXPECT_EQ(field("level_base_dbm"), Figure(form().Edit5));
    EXPECT_EQ(field("level_subscriber_dbm"), Figure(form().Edit7));
    EXPECT_EQ(field("temperature_base_c"), "41");
    EXPECT_EQ(field("temperature_subscriber_c"), "37");
    EXPECT_EQ(field("voltage_base_v"), "12.3");
    EXPECT_EQ(field("voltage_subscriber_v"), "11.8");
    EXPECT_GT(field("tick_ms").toDouble(), 10.0);
    EXPECT_TRUE(QDateTime::fromString(field("time"), Qt::ISODateWithMs).isValid());
}

TEST_F(SessionRecordWiring, TheBoxIsKeptForTheNextRun) {
    form().CheckBox5->click();
    windows.reset();
    StartUp(work);
    EXPECT_TRUE(form().CheckBox5->isChecked());
    EXPECT_TRUE(windows->sessionRecord->Running());

    form().CheckBox5->click();
    EXPECT_FALSE(windows->sessionRecord->Running());
    windows.reset();
    StartUp(work);
    EXPECT_FALSE(form().CheckBox5->isChecked());
    EXPECT_FALSE(windows->sessionRecord->Running());
}

// The disk fills up while the poll runs (a file size limit stands in for it).
TEST_F(SessionRecordWiring, AFailedWriteIsReportedOnceAndThePollGoesOn) {
    form().CheckBox5->click();
    ConnectTheBase();
    base->SetStateWord("MST_ON");
    base->SetSignalCodes(120, 90);
    windows->statusPoll->Tick();
    orv::WaitForJobs();

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit full = saved;
    full.rlim_cur =
        static_cast<rlim_t>(std::max(QFileInfo(windows->sessionRecord->SessionLogPath()).size(),
                                     QFileInfo(windows->sessionRecord->TelemetryPath()).size()));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    windows->statusPoll->Tick();
    orv::WaitForJobs();
    const QString shownBefore = form().Edit5->text();
    base->SetSignalCodes(100, 80);
    windows->statusPoll->Tick();
    orv::WaitForJobs();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);

    int reports = 0;
    for (const orv::LogLine& line : windows->log.Lines()) {
        if (line.text.startsWith(QStringLiteral("Запис у файл Logs/"))) {
            ++reports;
            EXPECT_EQ(line.style.colour, orv::LogColour::Red);
        }
    }
    EXPECT_EQ(reports, 1) << ::test::LogTexts(windows->log).join('\n').toStdString();
    EXPECT_FALSE(form().CheckBox5->isChecked());
    EXPECT_FALSE(windows->sessionRecord->Running());
    EXPECT_TRUE(app::LogfileRemembered()) << "the operator's choice: the next run tries again";
    // The poll went on: the last tick's figures are shown.
    EXPECT_TRUE(windows->console.base.Connected());
    EXPECT_NE(form().Edit5->text(), shownBefore);
}

// Ctrl+L shows the folder the session files go to, made first when no session has run yet;
// nothing is recorded by it.
// The base's scan runs on its link's thread: a console closed meanwhile lets its exchanges end
// before the record they are told to goes (under AddressSanitizer a late one would be a use of
// freed memory), and the session log stays whole.
TEST_F(SessionRecordWiring, ClosingDuringAScanLetsItsExchangesEndBeforeTheRecordGoes) {
    form().CheckBox5->click();
    const QString path = windows->sessionRecord->SessionLogPath();
    form().SBStatusBase->click();
    ASSERT_TRUE(orv::JobsPending());
    windows.reset();
    EXPECT_FALSE(orv::JobsPending());
    const QList<QByteArray> lines = Read(path).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.back().isEmpty()) << "every line ends";
}

TEST_F(SessionRecordWiring, TheLogsFolderKeyShowsTheFolderMakingItFirst) {
    FileManager manager;
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    QTest::keyClick(&form(), Qt::Key_L, Qt::ControlModifier);
    const QString logs = QDir(work).filePath("Logs");
    ASSERT_EQ(manager.shown.size(), 1);
    EXPECT_EQ(manager.shown[0], QUrl::fromLocalFile(logs));
    EXPECT_TRUE(QFileInfo(logs).isDir());
    EXPECT_TRUE(QDir(logs).isEmpty());
    EXPECT_FALSE(windows->sessionRecord->Running());
}

TEST_F(SessionRecordWiring, ALogsFolderThatCannotBeMadeIsReportedInRed) {
    FileManager manager;
    const QString logs = QDir(work).filePath("Logs");
    QFile occupant(logs);
    ASSERT_TRUE(occupant.open(QIODevice::WriteOnly)); // a file where the folder would be
    occupant.close();
    form().NOpenLogs->trigger();
    EXPECT_TRUE(manager.shown.isEmpty());
    ASSERT_FALSE(windows->log.Lines().empty());
    const orv::LogLine& last = windows->log.Lines().back();
    EXPECT_EQ(last.text, "Не вдалося відкрити теку журналів: " + QDir::toNativeSeparators(logs));
    EXPECT_EQ(last.style.colour, orv::LogColour::Red);
}

} // namespace

#include "SessionRecordWiringTest.moc"
