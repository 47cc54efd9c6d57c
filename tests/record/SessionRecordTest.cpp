// The session record against scripted devices on pseudo-terminals: what reaches the session log
// of every exchange on the three ports and of the log pane, that the password never does, that a
// session's files are always new and never anything already at their names, and that a failed
// write stops the record once while the exchanges go on.

#include "record/SessionRecord.h"

#include "record/RecordLines.h"

#include "common/ListDialogs.h"
#include "common/TempDir.h"

#include "console/LoggedExchanges.h"
#include "link/PtyPeer.h"
#include "protocol/Commands.h"
#include "protocol/PasswordMask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

namespace {

using orv::test::PtyPeer;
using ::test::TempDir;

const QDateTime kStart(QDate(2026, 12, 15), QTime(20, 31, 5));

// Runs action while a file may grow to at most bytes (RLIM_INFINITY: as it may now), the stand-in
// for a full disk; a write past it fails instead of ending the process.
template <typename Action> void WithFileSizeLimit(rlim_t bytes, Action action) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    if (bytes != RLIM_INFINITY)
        limited.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    action();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
}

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
            orv::OpenComPort(console.ports, 2, console.subscriber.Port(), orv::SubscriberBaud));
        ASSERT_TRUE(
            orv::OpenComPort(console.ports, 3, console.demodulator.Port(), orv::DemodulatorBaud));
        console.subscriber.Opened();
        console.demodulator.Opened();
        QObject::connect(&log, &orv::ExchangeLog::LineAppended,
                         [this](const orv::LogLine& line) { record.PaneLine(line); });
        QObject::connect(&record, &record::SessionRecord::Failed,
                         [this](const QString& text) { failures << text; });
    }
    void TearDown() override {
        console.base.ClosePort();
        orv::CloseComPort(console.subscriber.Port());
        orv::CloseComPort(console.demodulator.Port());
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
    EXPECT_FALSE(orv::LineExchange(console.subscriber.Port(), orv::kGetType, 256).Ok());
    EXPECT_TRUE(orv::ProbeExchange(console.demodulator.Port(), orv::kAtdr, 32).Ok());
    record.Stop();
    // Nothing after the session ended.
    orv::LineExchange(console.subscriber.Port(), orv::kGetType, 256);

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

// Whatever holds a name already, an earlier session of the same second or something put there,
// is passed over without being opened: the session takes the next pair of free names.
// A device's own echo of the password ("PASW 482913 OK", "SP 482913 OK"), also a late one taken
// as the next command's reply, is masked with the digits the operator typed, in the files and
// in the pane alike.
TEST_F(SessionRecordTest, ADevicesOwnEchoOfThePasswordIsMaskedToo) {
    Answer("VL_PASW:", "PASW 482913 OK\r\n");
    Answer("ATSP", "SP 482913 OK\r\n");
    Answer("GET_STATE", "SP 482913 OK\r\n");
    ASSERT_TRUE(record.Start(kStart));
    {
        const orv::HeldPassword held("482913");
        orv::LoggedSecretExchange(console, "VL_PASW:482913", "482913");
        orv::DemodulatorSecretExchange(console, "ATSP482913,482913_", "482913");
    }
    orv::LoggedExchange(console, orv::kGetState);
    record.Stop();
    orv::ForgetReleasedPasswords();

    const QStringList lines = LogLines();
    EXPECT_TRUE(lines.contains("base\tCOM1\treply\tPASW ****** OK\\r\\n"));
    EXPECT_TRUE(lines.contains("demodulator\tCOM3\treply\tSP ****** OK\\r\\n"));
    EXPECT_EQ(lines.count("base\tCOM1\treply\tSP ****** OK\\r\\n"), 1) << "the late echo";
    EXPECT_FALSE(Read(record::SessionLogName(kStart)).contains("482913"));
    for (const orv::LogLine& line : log.Lines())
        EXPECT_FALSE(line.text.contains("482913")) << line.text.toStdString();
}

TEST_F(SessionRecordTest, TakenNamesArePassedOverNeverOpenedNorWrittenThrough) {
    const QDir work(Work());
    ASSERT_TRUE(work.mkpath("Logs") && work.mkpath("Info") && work.mkpath("Data"));
    const QByteArray journal = "\tpush Password\n";
    const QByteArray list = "2\n1400\t\n1450\t\n";
    const auto put = [&work](const char* name, const QByteArray& bytes) {
        QFile file(work.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    put("Info/Info1.inf", journal);
    put("Data/FreqList.txt", list);
    const struct {
        const char* name;
        std::function<void()> occupy;
    } cases[] = {
        {"an earlier session of the same second",
         [this] {
             ASSERT_TRUE(record.Start(kStart));
             record.Stop();
         }},
        {"a FIFO at the session log's name",
         [&work] {
             ASSERT_EQ(
                 ::mkfifo(
                     QFile::encodeName(work.filePath(record::SessionLogName(kStart))).constData(),
                     0600),
                 0);
         }},
        {"a FIFO at the telemetry file's name",
         [&work] {
             ASSERT_EQ(
                 ::mkfifo(
                     QFile::encodeName(work.filePath(record::TelemetryName(kStart))).constData(),
                     0600),
                 0);
         }},
        {"links to the journal and the working list",
         [&work] {
             ASSERT_TRUE(QFile::link(work.filePath("Info/Info1.inf"),
                                     work.filePath(record::SessionLogName(kStart))));
             ASSERT_TRUE(QFile::link(work.filePath("Data/FreqList.txt"),
                                     work.filePath(record::TelemetryName(kStart))));
         }},
        {"a link to nowhere",
         [&work] {
             ASSERT_TRUE(QFile::link(work.filePath("Logs/gone"),
                                     work.filePath(record::SessionLogName(kStart))));
         }},
    };
    Answer("GET_STATE", "MST_ON\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name :
             QDir(work.filePath("Logs"))
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
            ASSERT_TRUE(QFile::remove(work.filePath("Logs/" + name)));
        c.occupy();
        const auto before = [&work](const QString& name) {
            const QFileInfo info(work.filePath(name));
            return std::make_tuple(info.isSymLink() || info.exists(), info.isSymLink(),
                                   info.isFile());
        };
        const auto logBefore = before(record::SessionLogName(kStart));
        const auto telemetryBefore = before(record::TelemetryName(kStart));

        ASSERT_TRUE(record.Start(kStart));
        orv::LineExchange(console.base.Port(), orv::kGetState, 256);
        record.Tick({});
        record.Stop();

        EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
        EXPECT_EQ(record.SessionLogPath(), work.filePath(record::SessionLogName(kStart, 2)));
        EXPECT_EQ(record.TelemetryPath(), work.filePath(record::TelemetryName(kStart, 2)));
        const QByteArray session = Read(record::SessionLogName(kStart, 2));
        EXPECT_TRUE(session.startsWith(record::SessionLogHeader()));
        EXPECT_TRUE(session.contains("base\tCOM1\treply\tMST_ON\\r\\n")) << session.data();
        EXPECT_EQ(Read(record::TelemetryName(kStart, 2)).count("\r\n"), 2);
        // What held the first names is as it was.
        EXPECT_EQ(before(record::SessionLogName(kStart)), logBefore);
        EXPECT_EQ(before(record::TelemetryName(kStart)), telemetryBefore);
        EXPECT_EQ(Read("Info/Info1.inf"), journal);
        EXPECT_EQ(Read("Data/FreqList.txt"), list);
    }
}

// Where writing fails before the session can begin: the report names the file as the operator
// finds it under the working folder and says why in the console's words.
TEST_F(SessionRecordTest, AFileThatCannotBeWrittenStopsTheRecordWithOneReport) {
    const struct {
        const char* name;
        std::function<void(const QDir& work)> spoil;
        rlim_t sizeLimit;
        const char* report;
    } cases[] = {
        {"Logs is a file",
         [](const QDir& work) {
             QFile file(work.filePath("Logs"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         RLIM_INFINITY,
         "Запис у файл Logs/2026-12-15_20-31-05.log не вдався (Logs не тека): журнал сесії "
         "зупинено."},
        {"no room for the first line", [](const QDir&) {}, 0,
         "Запис у файл Logs/2026-12-15_20-31-05.log не вдався (файл досяг найбільшого "
         "дозволеного розміру): журнал сесії зупинено."},
        {"no room for the telemetry file's first line",
         [](const QDir& work) {
             ASSERT_TRUE(work.mkpath("Logs"));
             ASSERT_TRUE(QFile::link("/dev/full", work.filePath(record::TelemetryName(kStart))));
         },
         RLIM_INFINITY, nullptr},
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

        bool started = false;
        WithFileSizeLimit(c.sizeLimit, [&] { started = spoilt.Start(kStart); });

        if (!c.report) {
            // A link at a name is passed over like any taken name: /dev/full is never written.
            EXPECT_TRUE(started);
            EXPECT_TRUE(reports.isEmpty());
            spoilt.Stop();
        } else {
            EXPECT_FALSE(started);
            EXPECT_FALSE(spoilt.Running());
            EXPECT_TRUE(orv::LineExchange(console.base.Port(), orv::kGetState, 256).Ok());
            spoilt.Tick({});
            EXPECT_EQ(reports, QStringList{QString::fromUtf8(c.report)});
            // No file is left without its first line.
            EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(record::SessionLogName(kStart))));
        }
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

    orv::Reply first;
    orv::Reply second;
    WithFileSizeLimit(static_cast<rlim_t>(before.size()), [&] {
        first = orv::LoggedExchange(console, orv::kGetState);
        second = orv::LoggedExchange(console, orv::kGetState);
        record.Tick({});
    });

    EXPECT_TRUE(first.Ok() && second.Ok());
    EXPECT_EQ(failures.size(), 1) << failures.join('\n').toStdString();
    EXPECT_FALSE(record.Running());
    // The file holds whole lines only and nothing after the failure, also once writing works
    // again.
    orv::LoggedExchange(console, orv::kGetState);
    EXPECT_EQ(Read(record::SessionLogName(kStart)), before);
}

// The disk takes only the start of a line (a short write), then nothing: the part is taken back
// and the report gives the real reason, not the system's "Unknown error".
TEST_F(SessionRecordTest, ALineCutShortIsTakenBackAndTheReasonIsTold) {
    Answer("GET_STATE", "MST_ON\r\n");
    ASSERT_TRUE(record.Start(kStart));
    orv::LoggedExchange(console, orv::kGetState);
    const QByteArray before = Read(record::SessionLogName(kStart));

    WithFileSizeLimit(static_cast<rlim_t>(before.size() + 10),
                      [&] { orv::LoggedExchange(console, orv::kGetState); });

    EXPECT_EQ(failures, QStringList{"Запис у файл Logs/2026-12-15_20-31-05.log не вдався (файл "
                                    "досяг найбільшого дозволеного розміру): журнал сесії "
                                    "зупинено."});
    EXPECT_EQ(Read(record::SessionLogName(kStart)), before);
}

// The record tells what went over the line: a command the port did not take is no request, and
// a probe's late answer is written as it came.
TEST_F(SessionRecordTest, WritesThatDidNotHappenAndLateAnswersAreRecordedAsTheyWere) {
    std::atomic<int> asked{0};
    peers[1]->SetResponder([&asked](PtyPeer& p, std::string_view command) {
        // The first probe's answer comes after its repeat; the second's device then vanishes.
        // Asked who it is (after the late answer, before the next command), it answers.
        if (command == orv::kGetTypeProbe) {
            p.Send("FR_HOPP_MASTER\r\n");
            return;
        }
        const int n = ++asked;
        if (n == 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1150));
            p.Send("MST_ON\r\n");
        } else if (n == 3) {
            p.HangUp();
        }
    });
    ASSERT_TRUE(record.Start(kStart));
    EXPECT_EQ(orv::ProbeExchange(console.base.Port(), orv::kGetState, 256).result,
              orv::ExchangeLateReply);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const orv::Reply lost = orv::ProbeExchange(console.base.Port(), orv::kGetState, 256);
    record.Stop();

    EXPECT_EQ(lost.result, orv::ExchangeNoReply);
    EXPECT_TRUE(lost.sent) << "the first send went out";
    EXPECT_EQ(LogLines().mid(1), QStringList({
                                     "base\tCOM1\trequest\tGET_STATE",
                                     "base\tCOM1\trequest\tGET_STATE",
                                     "base\tCOM1\tlate reply\tMST_ON\\r\\n",
                                     "base\tCOM1\trequest\tGET_TYPE\\n",
                                     "base\tCOM1\treply\tFR_HOPP_MASTER\\r\\n",
                                     "base\tCOM1\trequest\tGET_STATE",
                                     "base\tCOM1\tnot sent\tGET_STATE",
                                     "base\tCOM1\tno reply\t",
                                 }));
}

} // namespace
