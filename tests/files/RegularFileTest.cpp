// Reading and replacing the operator's files: regular files only, links to them followed (the
// link kept, its target replaced), every other kind refused without waiting or writing, and
// every read bounded.

#include "files/RegularFile.h"

#include "FolderFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class RegularFile : public FolderFixture {
protected:
    void Fifo(const char* name) const {
        ASSERT_EQ(::mkfifo(QFile::encodeName(Path(name)).constData(), 0600), 0);
    }
    bool IsFifo(const char* name) const {
        struct stat st {};
        return ::lstat(QFile::encodeName(Path(name)).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
};

TEST_F(RegularFile, ARegularFileIsReadWholeAndReplacedLeavingNothingElse) {
    Write("FreqList.txt", "1350\r\n");
    EXPECT_EQ(files::ReadRegularFile(Path("FreqList.txt"), 100).bytes, "1350\r\n");
    EXPECT_EQ(files::ReplaceRegularFile(Path("FreqList.txt"), "1400\r\n"), QString());
    EXPECT_EQ(Read(Path("FreqList.txt")), "1400\r\n");
    EXPECT_EQ(Entries(dir.QPath()), QStringList({"FreqList.txt"}));

    // A missing file: created only when that is allowed.
    EXPECT_FALSE(files::ReplaceRegularFile(Path("Info1.inf"), "x", false).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path("Info1.inf")));
    EXPECT_EQ(files::ReplaceRegularFile(Path("new.txt"), "x"), QString());
    EXPECT_EQ(Read(Path("new.txt")), "x");
    EXPECT_FALSE(files::ReadRegularFile(Path("none.txt"), 100).error.isEmpty());
}

TEST_F(RegularFile, ReadsStopAtTheLimit) {
    Write("exact", QByteArray(100, '1'));
    Write("over", QByteArray(101, '1'));
    EXPECT_EQ(files::ReadRegularFile(Path("exact"), 100).bytes.size(), 100);
    const files::FileBytes over = files::ReadRegularFile(Path("over"), 100);
    EXPECT_EQ(over.error, "файл більший за 100 байт");
    EXPECT_TRUE(over.bytes.isEmpty());
    // A file the system reports as empty is still read only up to the limit.
    EXPECT_EQ(files::ReadRegularFile("/proc/self/maps", 10).error, "файл більший за 10 байт");
}

// A link to a regular file elsewhere: read through, and replaced by renaming a new file over
// the target, so the link stays a link and nothing is left beside either.
TEST_F(RegularFile, ALinkIsFollowedAndKeptAndItsTargetReplacedWhole) {
    ASSERT_TRUE(QDir(dir.QPath()).mkdir("elsewhere"));
    Write("elsewhere/FreqList.txt", "1350\r\n");
    ASSERT_TRUE(QFile::link(Path("elsewhere/FreqList.txt"), Path("FreqList.txt")));
    EXPECT_EQ(files::ReadRegularFile(Path("FreqList.txt"), 100).bytes, "1350\r\n");
    EXPECT_EQ(files::ReplaceRegularFile(Path("FreqList.txt"), "1400\r\n"), QString());
    const QFileInfo link(Path("FreqList.txt"));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), Path("elsewhere/FreqList.txt"));
    EXPECT_EQ(Read(Path("elsewhere/FreqList.txt")), "1400\r\n");
    EXPECT_EQ(Entries(Path("elsewhere")), QStringList({"FreqList.txt"}));
    EXPECT_EQ(Entries(dir.QPath()), QStringList({"FreqList.txt", "elsewhere"}));
}

TEST_F(RegularFile, OtherKindsAreRefusedWithoutWaitingReadingOrReplacingThem) {
    Fifo("fifo");
    ASSERT_TRUE(QFile::link(Path("fifo"), Path("link-to-fifo")));
    ASSERT_TRUE(QDir(dir.QPath()).mkdir("folder"));
    ASSERT_TRUE(QFile::link("/dev/zero", Path("link-to-device")));
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"fifo", "не звичайний файл (іменований канал (FIFO))"},
        {"link-to-fifo", "не звичайний файл (іменований канал (FIFO))"},
        {"folder", "не звичайний файл (тека)"},
        {"link-to-device", "не звичайний файл (файл пристрою)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A FIFO without a writer would hold an open for reading for ever; a device would be
        // read without end.
        const files::FileBytes read = files::ReadRegularFile(Path(c.name), 1 << 20);
        EXPECT_EQ(read.error, QString::fromUtf8(c.why));
        EXPECT_TRUE(read.bytes.isEmpty());
        EXPECT_EQ(files::NotRegularFile(Path(c.name)), QString::fromUtf8(c.why));
    }
    // Replacing: a FIFO, a link to one and a folder stay what they were. (The link to a
    // device is only read here: a fault would replace the device itself.)
    for (const char* name : {"fifo", "link-to-fifo", "folder"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files::ReplaceRegularFile(Path(name), "1350\r\n").isEmpty());
    }
    EXPECT_TRUE(IsFifo("fifo"));
    EXPECT_TRUE(QFileInfo(Path("link-to-fifo")).isSymLink());
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
    EXPECT_EQ(Entries(dir.QPath()),
              QStringList({"fifo", "folder", "link-to-device", "link-to-fifo"}));
}

} // namespace
