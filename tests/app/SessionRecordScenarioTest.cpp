// End-to-end: the console binary with the "Logfile" box checked first, then the extended
// window's password scenario: the password goes to both devices, and neither the pane, the
// printed output nor any file of the working folder (the session record included) holds it.

#include "ScenarioHarness.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace apptest {
namespace {

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SessionRecordScenario, ThePasswordNeverReachesTheRecord) {
    ScenarioHarness harness;
    const QString work = QString::fromStdString(harness.UseOwnWorkingFolder());
    harness.Sim().AddBase(1);
    harness.Sim().AddSubscriber(2);
    harness.Sim().AddDemodulator(3);
    const QStringList output =
        harness.Run("click CheckBox5\n" + Script("ExtendedDirectDevicesPasswordAndClose"));
    ExpectRunPrinted(harness, output, {"log: VL_PASW:******\\n", "log: ATSP******,******_\\n"});
    EXPECT_EQ(ScenarioHarness::TimesSent(*harness.Sim().DeviceAt(1), "VL_PASW:123456"), 1);
    EXPECT_EQ(ScenarioHarness::TimesSent(*harness.Sim().DeviceAt(3), "ATSP123456,123456_"), 1);

    const QDir logs(work + "/Logs");
    const QStringList sessions = logs.entryList({"*.log"}, QDir::Files);
    ASSERT_EQ(sessions.size(), 1);
    ASSERT_EQ(logs.entryList({"*-telemetry.csv"}, QDir::Files).size(), 1);
    const QByteArray session = Read(logs.filePath(sessions[0]));
    EXPECT_TRUE(session.contains("\tbase\tCOM1\trequest\tVL_PASW:******\n")) << session.data();
    EXPECT_TRUE(session.contains("\tdemodulator\tCOM3\trequest\tATSP******,******_\n"));
    EXPECT_TRUE(session.contains("\tsubscriber\tCOM2\trequest\t"));

    QDirIterator files(work, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        EXPECT_FALSE(Read(path).contains("123456")) << path.toStdString();
    }
}

} // namespace
} // namespace apptest
