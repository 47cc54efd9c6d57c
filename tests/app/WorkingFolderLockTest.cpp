// One console per working folder: a second console on the folder of a running one is refused
// and changes nothing there; the lock of a console that was killed is taken over.

#include "app/WorkingFolderLock.h"

#include "common/TempDir.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(WorkingFolderLock, ASecondHolderIsToldWhoHoldsTheFolderAndATakenLockIsGivenBack) {
    ::test::TempDir folder;
    // Held by pointer so that the test can end this holder at a chosen moment, while second is
    // still in scope.
    auto first = std::make_unique<app::WorkingFolderLock>(folder.QPath());
    ASSERT_EQ(first->Take(), app::WorkingFolderLock::Outcome::Taken);

    app::WorkingFolderLock second(folder.QPath());
    EXPECT_EQ(second.Take(), app::WorkingFolderLock::Outcome::HeldByAnother);
    const QString told = second.Explanation();
    // Both locks are taken by this one process, so the holder named to the second is the test's
    // own process id.
    EXPECT_TRUE(told.contains(QString::number(QCoreApplication::applicationPid())))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QSysInfo::machineHostName())) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(folder.QPath()))) << told.toStdString();

    first.reset(); // the console ended
    EXPECT_FALSE(QFile::exists(folder.FilePath(app::WorkingFolderLock::FileName())));
    // second is still alive here: a lock that was refused must not stand in the way of the next
    // one.
    app::WorkingFolderLock third(folder.QPath());
    EXPECT_EQ(third.Take(), app::WorkingFolderLock::Outcome::Taken);
}

TEST(WorkingFolderLock, AFolderThatCannotBeWrittenIsNotLocked) {
    ::test::TempDir folder;
    // The subfolder is never created, so there is no place for a lock file. This must be told
    // apart from HeldByAnother, and it needs no change of permissions, which would not stop a test
    // run as root.
    app::WorkingFolderLock lock(folder.FilePath("missing"));
    EXPECT_EQ(lock.Take(), app::WorkingFolderLock::Outcome::Impossible);
    EXPECT_FALSE(lock.Explanation().isEmpty());
}

// The real console in a working folder of its own, with its settings and data folders there.
class TwoConsoles : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path source(ORVENNA_SOURCE_DIR);
        const fs::path work(folder.FilePath("work").toStdString());
        // Creates work as well as Info, so it has to come before the link and the copy, which need
        // work to exist. Data is copied rather than linked because a console changes files there,
        // and through a link it would change the repository's.
        fs::create_directories(work / "Info");
        fs::create_directory_symlink(source / "ICO", work / "ICO");
        fs::copy(source / "Data", work / "Data", fs::copy_options::recursive);
        Write("work/Info/Info1.inf", "");
        // What an interrupted rewrite left: the start of a console removes it.
        Write("work/Data/FreqList.txt.AbCdEf", "half a list");
        QDir().mkpath(folder.FilePath("ports"));
    }

    // The file is closed on return, so the bytes are on disk before a console is started. An
    // existing file is replaced. A failed ASSERT leaves only this helper, not the test that called
    // it.
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.FilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Starts the console on the scenario file scenarioName of the test's folder.
    void Start(QProcess& process, const QString& scenarioName) {
        // The settings and data folders are moved below the test's folder, which keeps the user's
        // own out of the run and lets Snapshot see changes to them. The inherited port folder is
        // removed so that only --port-dir names one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", folder.FilePath("config"));
        environment.insert("XDG_DATA_HOME", folder.FilePath("data"));
        environment.remove("ORVENNA_PORT_DIR");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.FilePath("work"));
        process.start(ORVENNA_DESK, {"--port-dir", folder.FilePath("ports"), "--script",
                                     folder.FilePath(scenarioName)});
        // Started means only that the process runs; whether it already holds the folder is for
        // WaitForLock to find out.
        ASSERT_TRUE(process.waitForStarted());
    }

    QString LockPath() const {
        return folder.FilePath("work/" + app::WorkingFolderLock::FileName());
    }

    bool WaitForLock() const {
        QElapsedTimer timer;
        timer.start();
        while (!QFile::exists(LockPath()) && timer.elapsed() < 30000)
            QThread::msleep(20);
        // Looks once more instead of trusting the timer, so a lock that appeared during the last
        // sleep still counts.
        return QFile::exists(LockPath());
    }

    // Every file below the folder (links not followed) with its size, time and contents.
    QStringList Snapshot() const {
        QStringList files;
        // Folders are listed too, and their modification time changes when an entry is added or
        // removed. So even a file that was created and deleted again between two snapshots can
        // show up.
        QDirIterator it(folder.QPath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info(path);
            QByteArray hash;
            QFile file(path);
            // Folders and links keep an empty hash; they are compared by path, size and time.
            if (!info.isSymLink() && info.isFile() && file.open(QIODevice::ReadOnly))
                hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
            files << QStringLiteral("%1 %2 %3 %4")
                         .arg(path)
                         .arg(info.size())
                         .arg(info.lastModified().toMSecsSinceEpoch())
                         .arg(QString::fromLatin1(hash));
        }
        // The iterator promises no order, and the two snapshots are compared as text.
        files.sort();
        return files;
    }

    ::test::TempDir folder;
};

// The first console's wait must outlast the second's start and refusal and the second snapshot;
// otherwise the folder would be free, or the first console's own exit would count as a change.
TEST_F(TwoConsoles, TheSecondIsRefusedNamingTheFirstAndChangesNothing) {
    Write("first.scenario", "wait 3000\n");
    // Had it been let in, the second console would leave both a picture and an output line; the
    // test checks that neither exists.
    Write("second.scenario", "grab TForm1 second.png\nshow TForm1 visible\n");
    QProcess first;
    Start(first, "first.scenario");
    ASSERT_TRUE(WaitForLock());
    // The first console has started: it removed the leftover of the interrupted rewrite.
    QElapsedTimer timer;
    timer.start();
    // The lock file can be there before the start-up cleaning is done. A snapshot taken too early
    // would blame the second console for what the first one removed.
    while (QFile::exists(folder.FilePath("work/Data/FreqList.txt.AbCdEf")) &&
           timer.elapsed() < 30000)
        QThread::msleep(20);
    // Another leftover, as if the first console were rewriting the list right now.
    Write("work/Data/FreqList.txt.XyZabc", "the first console's rewrite");
    const QStringList before = Snapshot();

    QProcess second;
    Start(second, "second.scenario");
    ASSERT_TRUE(second.waitForFinished(60000));
    // Reading empties the buffer, so the text is kept for all the checks below and their failure
    // messages.
    const QString err = QString::fromUtf8(second.readAllStandardError());
    EXPECT_EQ(second.exitCode(), 4) << err.toStdString();
    EXPECT_EQ(second.readAllStandardOutput(), "") << "no scenario line was performed";
    EXPECT_TRUE(err.contains(QStringLiteral("вже зайнята іншим пультом"))) << err.toStdString();
    // Works only while the first console runs: QProcess gives 0 as the id of a process that has
    // ended.
    EXPECT_TRUE(err.contains(QString::number(first.processId()))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("orvenna-desk"))) << err.toStdString();
    // Joined into one text, a mismatch is printed with the lines that differ.
    EXPECT_EQ(Snapshot().join('\n').toStdString(), before.join('\n').toStdString())
        << "no file written, removed or touched";
    EXPECT_FALSE(QFile::exists(folder.FilePath("work/second.png")));

    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(LockPath())) << "the first console gave the folder back";
}

TEST_F(TwoConsoles, TheLockOfAKilledConsoleIsTakenOver) {
    // Long enough that the console is still waiting when it is killed and cannot give the lock
    // back by itself.
    Write("first.scenario", "wait 30000\n");
    Write("second.scenario", "show TForm1 visible\n");
    QProcess first;
    Start(first, "first.scenario");
    ASSERT_TRUE(WaitForLock());
    first.kill(); // SIGKILL: the lock file stays behind
    // A killed child keeps its process id until its parent has collected it, so without this wait
    // the holder could still look alive to the second console.
    ASSERT_TRUE(first.waitForFinished(10000));
    // Without a file left behind the second console would simply find a free folder, and the
    // takeover would not be tested.
    ASSERT_TRUE(QFile::exists(LockPath()));

    QProcess second;
    Start(second, "second.scenario");
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(second.readAllStandardOutput(), "TForm1.visible=true\n");
    // A lock taken over is given back at the end like one taken in a free folder.
    EXPECT_FALSE(QFile::exists(LockPath()));
}

} // namespace
