// The session record against scripted devices on pseudo-terminals: what reaches the session log
// of every exchange on the three ports and of the log pane, that the password never does, that a
// session is continued and never rewritten, and that a failed write stops the record once while
// the exchanges go on.

#include "record/SessionRecord.h"

#include "record/RecordLines.h"

#include "common/ListDialogs.h"
#include "common/TempDir.h"

#include "link/Commands.h"
#include "link/Exchanges.h"
#include "link/PtyPeer.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace {

using orv::test::PtyPeer;
using ::test::TempDir;

const QDateTime kStart(QDate(2026, 12, 15), QTime(20, 31, 5));

class SessionRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        console.ports = orv::PortMap(dir.Path() + "/ports");
        std::filesystem::create_directories(dir.Path() + "/ports");
        for (int com = 1; com <= 3; ++com) {
            peers[com] = std::make_unique<PtyPeer>(dir.Path() + "/ports", com);
            peers[com]->SetResponder([this](PtyPeer& p, std::string_view bytes) {
                std::lock_guard lock(mutex);
                for (const auto& [command, reply] : replies)
                    if (bytes.substr(0, command.size()) == command)
                        p.Send(reply);
            });
        }
        console.ports.SetTap(&record);
        ASSERT_TRUE(console.base.OpenPort(console.ports, 1));
        console.base.Identified();
        ASSERT_TRUE(
            orv::OpenComPort(console.ports, 2, console.SubscriberPort, orv::SubscriberBaud));
        ASSERT_TRUE(
            orv::OpenComPort(console.ports, 3, console.DemodulatorPort, orv::DemodulatorBaud));
        console.SubscriberConnected = console.DemodulatorConnected = true;
        QObject::connect(&log, &orv::ExchangeLog::LineAppended,
                         [this](const orv::LogLine& line) { record.PaneLine(line); });
        QObject::connect(&record, &record::SessionRecord::Failed,
                         [this](const QString& text) { failures << text; });
    }
    void TearDown() override {
        console.base.ClosePort();
        orv::CloseComPort(console.SubscriberPort);
        orv::CloseComPort(console.DemodulatorPort);
    }

    void Answer(const std::string& command, const std::string& reply) {
        std::lock_guard lock(mutex);
        replies[command] = reply;
    }
    QString Work() const { return QString::fromStdString(dir.Path()); }
    QByteArray Read(const QString& relative) const {
        QFile file(QDir(Work()).filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The session log's lines without their times.
    QStringList LogLines() const {
        QStringList lines;
        for (const QByteArray& line : Read(record::SessionLogName(kStart)).split('\n'))
            if (!line.isEmpty())
                lines << QString::fromUtf8(line).section(QLatin1Char('\t'), 1);
        return lines;
    }

    TempDir dir;
    orv::ExchangeLog log;
    test::ListDialogs dialogs;
    orv::Console console{log, dialogs};
    record::SessionRecord record{console, Work()};
    std::mutex mutex;
    std::map<std::string, std::string> replies;
    // After what their responders use: the peers' reader threads end first.
    std::map<int, std::unique_ptr<PtyPeer>> peers;
    QStringList failures;
};

TEST_F(SessionRecordTest, EveryExchangeOnEveryPortAndEveryPaneLineOnALineOfItsOwn) {
    Answer("GET_STATE", "MST_ON\r\n");
    Answer("ATDR", "\x01"
                   "COFDM\r\n");
    ASSERT_TRUE(record.Start(kStart));

    EXPECT_TRUE(orv::LoggedExchange(console, orv::kGetState).Ok());
    log.SetLogStyle(orv::LogColour::Green);
    log.AppendLogLine("Пристрій підключено.");
    log.SetLogStyle(orv::LogColour::Red);
    log.AppendLogLine("Немає\nвідповіді");
    // The subscriber stays silent: the line exchange times out.
    EXPECT_FALSE(orv::LineExchange(console.SubscriberPort, orv::kGetType, 256).Ok());
    EXPECT_TRUE(orv::ProbeExchange(console.DemodulatorPort, orv::kAtdr, 32).Ok());
    record.Stop();
    // Nothing after the session ended.
    orv::LineExchange(console.SubscriberPort, orv::kGetType, 256);

    EXPECT_EQ(LogLines(), QStringList({
                              "device\tport\tkind\ttext",
                              "pane\t\tinfo\tЗапит:",
                              "pane\t\tinfo\tGET_STATE\\n",
                              "base\tCOM1\trequest\tGET_STATE",
                              "base\tCOM1\treply\tMST_ON\\r\\n",
                              "pane\t\tinfo\tВідповідь:",
                              "pane\t\tinfo\tMST_ON\\r\\n",
                              "pane\t\tok\tПристрій підключено.",
                              "pane\t\terror\tНемає\\nвідповіді",
                              "subscriber\tCOM2\trequest\tGET_TYPE",
                              "subscriber\tCOM2\tno reply\t",
                              "demodulator\tCOM3\trequest\tATDR_",
                              "demodulator\tCOM3\treply\t\\x01COFDM\\r\\n",
                          }));
    // Every line starts with its time, local to the millisecond with the offset.
    for (const QByteArray& line : Read(record::SessionLogName(kStart)).split('\n').mid(1)) {
        if (line.isEmpty())
            continue;
        const QString time = QString::fromUtf8(line).section(QLatin1Char('\t'), 0, 0);
        EXPECT_TRUE(QDateTime::fromString(time, Qt::ISODateWithMs).isValid()) << line.data();
        EXPECT_EQ(time.size(), QStringLiteral("2026-12-15T20:31:05.123+00:00").size());
    }
}

TEST_F(SessionRecordTest, ThePasswordNeverReachesTheFiles) {
    Answer("VL_PASW:", "VL_PASW:123456 OK\r\n");
    Answer("ATSP", "ATSP123456,123456_OK\r\n");
    ASSERT_TRUE(record.Start(kStart));
    orv::LoggedSecretExchange(console, "VL_PASW:123456", "123456");
    orv::DemodulatorSecretExchange(console, "ATSP123456,123456_", "123456");
    // The poll's raw exchanges go past the pane's own masking.
    orv::LineExchange(console.base.Port(), "VL_PASW:123456", 256);
    plot::TickFigures tick;
    tick.state = QStringLiteral("VL_PASW:123456");
    tick.videoText = QStringLiteral("ATSP123456,123456_");
    record.Tick(tick);
    record.Stop();

    ASSERT_EQ(peers[1]->TimesReceived("VL_PASW:123456"), 2u);
    const QByteArray session = Read(record::SessionLogName(kStart));
    const QByteArray telemetry = Read(record::TelemetryName(kStart));
    EXPECT_TRUE(session.contains("base\tCOM1\treply\tVL_PASW:****** OK")) << session.data();
    EXPECT_TRUE(session.contains("demodulator\tCOM3\trequest\tATSP******,******_"));
    EXPECT_TRUE(telemetry.contains(",VL_PASW:******,")) << telemetry.data();
    EXPECT_TRUE(telemetry.contains(",\"ATSP******,******_\","));
    EXPECT_FALSE(session.contains("123456"));
    EXPECT_FALSE(telemetry.contains("123456"));
}

TEST_F(SessionRecordTest, ASessionStartedAgainInTheSameSecondIsContinued) {
    Answer("GET_STATE", "MST_ON\r\n");
    ASSERT_TRUE(record.Start(kStart));
    orv::LineExchange(console.base.Port(), orv::kGetState, 256);
    record.Tick({});
    ASSERT_TRUE(record.Start(kStart));
    orv::LineExchange(console.base.Port(), orv::kGetState, 256);
    record.Tick({});
    record.Stop();

    EXPECT_EQ(LogLines().count("device\tport\tkind\ttext"), 1);
    EXPECT_EQ(LogLines().count("base\tCOM1\treply\tMST_ON\\r\\n"), 2);
    const QList<QByteArray> rows = Read(record::TelemetryName(kStart)).split('\n');
    EXPECT_EQ(rows.size(), 4); // the header, two ticks, nothing after the last line end
    EXPECT_EQ(rows.first() + '\n', record::TelemetryHeader());
}

// Where writing fails before the session can begin.
TEST_F(SessionRecordTest, AFileThatCannotBeWrittenStopsTheRecordWithOneReport) {
    const struct {
        const char* name;
        std::function<void(const QDir& work)> spoil;
        const char* file; // named in the report
    } cases[] = {
        {"Logs is a file",
         [](const QDir& work) {
             QFile file(work.filePath("Logs"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         "Logs/2026-12-15_20-31-05.log"},
        {"the disk is full under the session log",
         [](const QDir& work) {
             ASSERT_TRUE(work.mkpath("Logs"));
             ASSERT_TRUE(QFile::link("/dev/full", work.filePath(record::SessionLogName(kStart))));
         },
         "Logs/2026-12-15_20-31-05.log"},
        {"the disk is full under the telemetry file",
         [](const QDir& work) {
             ASSERT_TRUE(work.mkpath("Logs"));
             ASSERT_TRUE(QFile::link("/dev/full", work.filePath(record::TelemetryName(kStart))));
         },
         "Logs/2026-12-15_20-31-05-telemetry.csv"},
    };
    Answer("GET_STATE", "MST_ON\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir work;
        const QString folder = QString::fromStdString(work.Path());
        c.spoil(QDir(folder));
        record::SessionRecord spoilt(console, folder);
        QStringList reports;
        QObject::connect(&spoilt, &record::SessionRecord::Failed,
                         [&reports](const QString& text) { reports << text; });
        console.ports.SetTap(&spoilt);
        console.base.ClosePort();
        ASSERT_TRUE(console.base.OpenPort(console.ports, 1));

        EXPECT_FALSE(spoilt.Start(kStart));
        EXPECT_FALSE(spoilt.Running());
        EXPECT_TRUE(orv::LineExchange(console.base.Port(), orv::kGetState, 256).Ok());
        spoilt.Tick({});
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Запис у файл ") + c.file + " не вдався"))
            << reports[0].toStdString();
        console.ports.SetTap(nullptr);
        console.base.ClosePort();
    }
}

// The disk fills up while a session runs (a file size limit stands in for it).
TEST_F(SessionRecordTest, AWriteThatFailsMidSessionStopsTheRecordOnceAndTheExchangesGoOn) {
    Answer("GET_STATE", "MST_ON\r\n");
    ASSERT_TRUE(record.Start(kStart));
    orv::LoggedExchange(console, orv::kGetState);
    const QByteArray before = Read(record::SessionLogName(kStart));

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit full = saved;
    full.rlim_cur = static_cast<rlim_t>(before.size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const orv::Reply first = orv::LoggedExchange(console, orv::kGetState);
    const orv::Reply second = orv::LoggedExchange(console, orv::kGetState);
    record.Tick({});
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);

    EXPECT_TRUE(first.Ok() && second.Ok());
    EXPECT_EQ(failures.size(), 1) << failures.join('\n').toStdString();
    EXPECT_FALSE(record.Running());
    // The file holds whole lines only and nothing after the failure, also once writing works
    // again.
    orv::LoggedExchange(console, orv::kGetState);
    EXPECT_EQ(Read(record::SessionLogName(kStart)), before);
}

} // namespace
