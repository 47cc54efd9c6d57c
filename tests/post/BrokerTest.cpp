// The command post against a real broker: two consoles, each with its own simulated base
// station, publish to a mosquitto of the test's own; mosquitto_sub checks what the post sees.
// Each test skips, saying why, where mosquitto cannot start.

#include "BrokerFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

using posttest::Broker;
using posttest::Link;
using posttest::Listener;

#define START_OR_SKIP(broker)                                                                      \
    do {                                                                                           \
        QString missing;                                                                           \
        if (!(broker).Start(&missing))                                                             \
            GTEST_SKIP() << "no broker for the command post's tests: " << missing.toStdString();   \
    } while (false)

QStringList CommandPost(const Broker& broker) {
    return {QStringLiteral("--command-post"), QStringLiteral("127.0.0.1:%1").arg(broker.Port())};
}

QJsonObject Json(const QString& payload) {
    return QJsonDocument::fromJson(payload.toUtf8()).object();
}

bool Has(const QStringList& lines, const QString& line) {
    return lines.contains(line);
}

// Connects the base and keeps polling for ms.
std::string ConnectAndWait(int ms) {
    return "click SBStatusBase\nwait " + std::to_string(ms) + "\n";
}

TEST(CommandPostBroker, TwoLinksPublishStateOnlineAndOneTelemetryPerTick) {
    Broker broker;
    START_OR_SKIP(broker);
    Listener heard(broker);
    Link first("00000101");
    Link second("00000202");
    first.Base().SetBaseTelemetry(127, 35);
    second.Base().SetBaseTelemetry(118, 29);
    first.Start(ConnectAndWait(6000), CommandPost(broker));
    second.Start(ConnectAndWait(6000), CommandPost(broker));
    ASSERT_TRUE(first.Finish(60000)) << first.Errors().toStdString();
    ASSERT_TRUE(second.Finish(60000)) << second.Errors().toStdString();
    EXPECT_EQ(first.ExitCode(), 0) << first.Errors().toStdString();
    EXPECT_EQ(second.ExitCode(), 0) << second.Errors().toStdString();

    const struct {
        Link& link;
        const char* serial;
        double volts;
        double celsius;
    } links[] = {{first, "00000101", 12.7, 35}, {second, "00000202", 11.8, 29}};
    for (const auto& l : links) {
        SCOPED_TRACE(l.serial);
        const QString root = QStringLiteral("orvenna/") + QLatin1String(l.serial);
        // On line while it ran, off line once it closed.
        EXPECT_EQ(heard.Payloads(root + "/online"), QStringList({"1", "0"}));
        const QStringList states = heard.Payloads(root + "/state");
        ASSERT_FALSE(states.isEmpty());
        const QJsonObject state = Json(states.last());
        EXPECT_TRUE(state["base"].toObject()["connected"].toBool());
        EXPECT_EQ(state["base"].toObject()["port"].toString(), "COM1");
        EXPECT_EQ(state["base"].toObject()["serial"].toString(), l.serial);
        EXPECT_EQ(state["state"].toString(), "MST_OFF");

        // One message per tick that read the base: as many as the state requests it answered.
        const QStringList telemetry = heard.Payloads(root + "/telemetry");
        const int ticks = l.link.Requests("GET_STATE");
        EXPECT_GE(ticks, 4);
        EXPECT_EQ(telemetry.size(), ticks);
        ASSERT_FALSE(telemetry.isEmpty());
        const QJsonObject figures = Json(telemetry.last());
        EXPECT_DOUBLE_EQ(figures["voltage_base_v"].toDouble(), l.volts);
        EXPECT_DOUBLE_EQ(figures["temperature_base_c"].toDouble(), l.celsius);
        EXPECT_EQ(figures["state"].toString(), "MST_OFF");
        // ISO 8601 with the offset from UTC.
        EXPECT_TRUE(QDateTime::fromString(figures["time"].toString(), Qt::ISODateWithMs).isValid());
        EXPECT_TRUE(figures["time"].toString().contains(QRegularExpression("[+-]\\d\\d:\\d\\d$")))
            << figures["time"].toString().toStdString();
    }
    // What a post that comes later finds kept: both links, off line now, with their state.
    const QStringList online = posttest::Retained(broker, QStringLiteral("orvenna/+/online"));
    EXPECT_TRUE(Has(online, "orvenna/00000101/online 0")) << online.join('\n').toStdString();
    EXPECT_TRUE(Has(online, "orvenna/00000202/online 0")) << online.join('\n').toStdString();
    EXPECT_EQ(posttest::Retained(broker, QStringLiteral("orvenna/+/state")).size(), 2);
    // The console's name was the topics' only until the base was read: nothing is left there.
    for (const QString& line : posttest::Retained(broker, QStringLiteral("orvenna/#")))
        EXPECT_TRUE(line.startsWith("orvenna/00000101/") || line.startsWith("orvenna/00000202/"))
            << line.toStdString();
}

TEST(CommandPostBroker, AKilledConsoleLeavesItsLastWill) {
    Broker broker;
    START_OR_SKIP(broker);
    Listener heard(broker);
    Link link("00000303");
    link.Start(ConnectAndWait(60000), CommandPost(broker));
    ASSERT_TRUE(heard.WaitFor(
        [](const QStringList& lines) {
            return lines.contains("orvenna/00000303/online 1") &&
                   lines.filter("orvenna/00000303/telemetry").size() >= 2;
        },
        20000))
        << heard.Lines().join('\n').toStdString() << link.Errors().toStdString();
    link.Kill();
    EXPECT_TRUE(heard.WaitFor(
        [](const QStringList& lines) { return lines.contains("orvenna/00000303/online 0"); }, 5000))
        << heard.Lines().join('\n').toStdString();
}

TEST(CommandPostBroker, WhatTheBrokerMissedIsPublishedInOrderWhenItIsBack) {
    Broker broker;
    START_OR_SKIP(broker);
    Listener heard(broker);
    Link link("00000404");
    link.Start(ConnectAndWait(50000), CommandPost(broker));
    const QString telemetryTopic = QStringLiteral("orvenna/00000404/telemetry");
    ASSERT_TRUE(heard.WaitFor(
        [&](const QStringList& lines) { return lines.filter(telemetryTopic).size() >= 3; }, 20000))
        << link.Errors().toStdString();

    broker.Stop();
    QThread::msleep(20000);
    QString why;
    ASSERT_TRUE(broker.Start(&why)) << why.toStdString();
    ASSERT_TRUE(link.Finish(90000)) << link.Errors().toStdString();
    // The last messages reach the listener a moment after the console ended.
    heard.WaitFor([](const QStringList&) { return false; }, 2000);

    // QoS 1 is "at least once": a message the broker had when it stopped may come again.
    QStringList telemetry = heard.Payloads(telemetryTopic);
    telemetry.removeDuplicates();
    const int ticks = link.Requests("GET_STATE");
    EXPECT_EQ(telemetry.size(), ticks) << "every tick once, the broker's absence included";
    QDateTime previous;
    qint64 longestGapMs = 0;
    for (const QString& payload : telemetry) {
        const QDateTime time =
            QDateTime::fromString(Json(payload)["time"].toString(), Qt::ISODateWithMs);
        ASSERT_TRUE(time.isValid()) << payload.toStdString();
        if (previous.isValid()) {
            EXPECT_GT(time, previous) << "out of order: " << payload.toStdString();
            longestGapMs = std::max(longestGapMs, previous.msecsTo(time));
        }
        previous = time;
    }
    // The poll went on at its pace while the broker was away.
    EXPECT_LT(longestGapMs, 3000);
    EXPECT_EQ(heard.Payloads("orvenna/00000404/online").last(), "0");
}

} // namespace

namespace {

// A certificate authority of the test's own, the broker's certificate signed by it (for
// 127.0.0.1), another authority that signed nothing, and a password file with one user.
struct TlsFiles {
    explicit TlsFiles(const QString& folder) : dir(folder) {}
    QString File(const char* name) const { return dir.filePath(QLatin1String(name)); }

    bool Make(QString* why) {
        const auto tool = [why](const QStringList& arguments) {
            if (posttest::RunTool(QStringLiteral("openssl"), arguments, why))
                return true;
            *why = QStringLiteral("openssl ") + arguments.join(' ') + ": " + *why;
            return false;
        };
        const auto authority = [&](const char* name, const char* subject) {
            return tool({"req", "-x509", "-newkey", "ec", "-pkeyopt",
                         "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj", subject,
                         "-keyout", File(name) + ".key", "-out", File(name) + ".pem"});
        };
        QFile names(File("names.ext"));
        if (!names.open(QIODevice::WriteOnly) || names.write("subjectAltName=IP:127.0.0.1\n") < 0)
            return false;
        names.close();
        return authority("ca", "/CN=orvenna test authority") &&
               authority("other-ca", "/CN=another authority") &&
               tool({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-subj", "/CN=127.0.0.1", "-keyout", File("broker.key"), "-out",
                     File("broker.csr")}) &&
               tool({"x509", "-req", "-days", "2", "-in", File("broker.csr"), "-CA", File("ca.pem"),
                     "-CAkey", File("ca.key"), "-CAcreateserial", "-extfile", File("names.ext"),
                     "-out", File("broker.pem")}) &&
               posttest::RunTool(QStringLiteral("mosquitto_passwd"),
                                 {"-b", "-c", File("passwords"), "post", "s3cret-Word"}, why);
    }

    QString ListenerLines() const {
        return QStringLiteral("cafile %1\ncertfile %2\nkeyfile %3\npassword_file %4\n")
            .arg(File("ca.pem"), File("broker.pem"), File("broker.key"), File("passwords"));
    }

    QDir dir;
};

void WriteSettings(const Link& link, const QString& lines) {
    QDir().mkpath(link.ConfigFolder() + "/orvenna-desk");
    QFile file(link.ConfigFolder() + "/orvenna-desk/orvenna-desk.conf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.toUtf8());
}

} // namespace

// The console's own settings (TLS, the authority it trusts) against a broker that wants TLS and
// a password: an authority that did not sign the broker's certificate is refused with a clear
// line in red; with the right one the TLS connection goes through, and the broker refuses the
// console that has no password.
TEST(CommandPostBroker, TlsWithTheWrongAuthorityIsRefusedWithAClearMessage) {
    test::TempDir files;
    TlsFiles tls(files.QPath());
    QString why;
    if (!tls.Make(&why))
        GTEST_SKIP() << "no certificates for the TLS test: " << why.toStdString();
    Broker broker(tls.ListenerLines(), false);
    START_OR_SKIP(broker);

    const struct {
        const char* authority;
        const char* said;
    } cases[] = {
        {"other-ca.pem", "сертифікат брокера не підтверджено вказаним центром сертифікації"},
        {"ca.pem", "брокер відмовив"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.authority);
        Link link("00000505");
        WriteSettings(link, QStringLiteral("[post]\nenabled=true\nhost=127.0.0.1\nport=%1\n"
                                           "tls=true\nca=%2\nname=Пульт TLS\n")
                                .arg(broker.Port())
                                .arg(tls.File(c.authority)));
        link.Start("wait 4000\nlog\n", {});
        ASSERT_TRUE(link.Finish(60000)) << link.Errors().toStdString();
        const QString output = link.Output();
        const QString broker127 = QStringLiteral("Командний пункт: немає з'єднання з брокером "
                                                 "127.0.0.1:%1: ")
                                      .arg(broker.Port());
        EXPECT_TRUE(output.contains(broker127 + QString::fromUtf8(c.said))) << output.toStdString();
        // Said once, however many times the console tried.
        EXPECT_EQ(output.count(broker127), 1) << output.toStdString();
    }
}

namespace {

// Runs orvenna-post on a scenario against the broker; its printed lines.
QStringList RunPost(const Broker& broker, const QString& script, const test::TempDir& folder) {
    const QString path = folder.FilePath(QStringLiteral("post.scenario"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(script.toUtf8());
    file.close();
    QProcess post;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       folder.FilePath(QStringLiteral("config")));
    post.setProcessEnvironment(environment);
    post.start(QStringLiteral(ORVENNA_POST),
               {QStringLiteral("--broker"), QStringLiteral("127.0.0.1:%1").arg(broker.Port()),
                QStringLiteral("--script"), path});
    if (!post.waitForFinished(60000))
        post.kill();
    EXPECT_EQ(post.exitCode(), 0) << post.readAllStandardError().toStdString();
    return QString::fromUtf8(post.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

// The post's window shows one row per link, sorted by the consoles' names (chosen in their
// settings, used with --command-post too); the link whose console closed is red.
TEST(CommandPostBroker, ThePostWindowShowsEveryLinkAndTheOneOffLineRed) {
    Broker broker;
    START_OR_SKIP(broker);
    Link running("00000606");
    Link closed("00000707");
    WriteSettings(running, QStringLiteral("[post]\nname=Пульт Б\n"));
    WriteSettings(closed, QStringLiteral("[post]\nname=Пульт А\n"));
    running.Start(ConnectAndWait(30000), CommandPost(broker));
    closed.Start(ConnectAndWait(3000), CommandPost(broker));
    ASSERT_TRUE(closed.Finish(60000)) << closed.Errors().toStdString();

    test::TempDir folder;
    const QString picture = folder.FilePath(QStringLiteral("post.png"));
    const QStringList printed =
        RunPost(broker,
                QStringLiteral("wait 2500\n"
                               "show Links cells\n"
                               "expect StatusBar1.1.text=Червоних рядків: 1\n"
                               "grab TPostWindow %1\n")
                    .arg(picture),
                folder);
    const QStringList cells = printed.filter(QStringLiteral("Links.cells="));
    ASSERT_EQ(cells.size(), 1) << printed.join('\n').toStdString();
    const QStringList rows = cells[0].mid(cells[0].indexOf('=') + 1).split(QStringLiteral("\\n"));
    ASSERT_EQ(rows.size(), 3) << cells[0].toStdString();
    const QStringList first = rows[1].split(QStringLiteral("\\t"));
    const QStringList second = rows[2].split(QStringLiteral("\\t"));
    ASSERT_GE(first.size(), 6);
    ASSERT_GE(second.size(), 6);
    EXPECT_EQ(first[0], "Пульт А");
    EXPECT_TRUE(first[1].startsWith("ні")) << first[1].toStdString();
    EXPECT_EQ(second[0], "Пульт Б");
    EXPECT_TRUE(second[1].startsWith("так")) << second[1].toStdString();
    EXPECT_EQ(second[2], "MST_OFF");
    EXPECT_TRUE(second[5].startsWith("12 / ")) << second[5].toStdString();
    EXPECT_TRUE(QFile::exists(picture));
    running.Kill();
}

// The video link's password, typed in the extended window and sent to the devices, reaches
// nothing the broker has: not a message, not its log, not its database.
TEST(CommandPostBroker, TheVideoPasswordNeverReachesTheBroker) {
    Broker broker;
    START_OR_SKIP(broker);
    Listener heard(broker);
    Link link("00000808", true);
    QFile scenario(QStringLiteral(
        ORVENNA_SOURCE_DIR "/tests/scenarios/ExtendedDirectDevicesPasswordAndClose.scenario"));
    ASSERT_TRUE(scenario.open(QIODevice::ReadOnly));
    link.Start(scenario.readAll().toStdString() + "wait 2000\n", CommandPost(broker));
    ASSERT_TRUE(link.Finish(60000)) << link.Errors().toStdString();
    ASSERT_FALSE(link.Output().contains("123456"));
    heard.WaitFor([](const QStringList&) { return false; }, 1000);
    const QStringList lines = heard.Lines();
    // The password went to the devices (masked in the pane), and the post heard the session.
    EXPECT_TRUE(link.Output().contains("VL_PASW:******")) << link.Output().toStdString();
    EXPECT_FALSE(lines.filter("orvenna/00000808/telemetry").isEmpty());
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains("123456")) << line.toStdString();
    broker.Stop();
    EXPECT_FALSE(broker.Log().contains("123456"));
    for (const QFileInfo& file : QDir(broker.Folder()).entryInfoList(QDir::Files)) {
        QFile kept(file.filePath());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_FALSE(kept.readAll().contains("123456")) << file.fileName().toStdString();
    }
}

// A broker the command line does not name as HOST[:PORT] stops the console before it starts.
TEST(CommandPostCommandLine, AnAddressThatIsNotHostAndPortIsRefused) {
    for (const char* address : {"host:0", "host:", "[::1", ""}) {
        SCOPED_TRACE(address);
        QProcess desk;
        desk.start(QStringLiteral(ORVENNA_DESK),
                   {QStringLiteral("--command-post"), QString::fromUtf8(address)});
        ASSERT_TRUE(desk.waitForFinished(30000));
        EXPECT_EQ(desk.exitCode(), 2);
        EXPECT_TRUE(desk.readAllStandardError().contains("--command-post: not HOST[:PORT]"));
    }
}
