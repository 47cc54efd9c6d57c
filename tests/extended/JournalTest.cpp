// The action journal: lines appended after what is there, the file replaced whole, and a
// journal that cannot be read left as it was.

#include "extended/ActionJournal.h"

#include "common/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QDateTime kMoment(QDate(2026, 3, 14), QTime(9, 5, 7));

QByteArray Header(const char* action) {
    return (QLocale::system().toString(kMoment.date(), QLocale::ShortFormat) +
            QStringLiteral("\t09:05:07") + QString::fromUtf8(action))
        .toUtf8();
}

class Journal : public ::testing::Test {
protected:
    ::test::TempDir dir;
    QString path = dir.FilePath(QStringLiteral("Info1.inf"));
    extended::ActionJournal journal{path, [] { return kMoment; }};
};

TEST_F(Journal, EntriesFollowWhatWasThereLineByLine) {
    const struct {
        const char* before;
        const char* kept; // the earlier content as it stays in the file
    } cases[] = {
        {"", ""},
        {"earlier\r\n", "earlier\r\n"},
        {"no line end", "no line end\r\n"}, // completed to a whole line first
        {"\xEF\xBB\xBFsaved elsewhere\n", "\xEF\xBB\xBFsaved elsewhere\n"},
    };
    for (const auto& c : cases) {
        WriteAll(path, c.before);
        journal.Write(QStringLiteral("\topen menu"));
        journal.Write(QStringLiteral("\tpush aplly base"), QStringLiteral("UART1:9600  \tSKP:50"));
        EXPECT_EQ(ReadAll(path), QByteArray(c.kept) + Header("\topen menu") + "\r\n" +
                                     Header("\tpush aplly base") + "\r\n" +
                                     "UART1:9600  \tSKP:50\r\n")
            << c.before;
    }
}

TEST_F(Journal, HeaderHoldsDateTimeAndActionAsThreeTabSeparatedFields) {
    const QString header = extended::ActionJournal::HeaderLine(
        QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)), QStringLiteral("\tclose menu"));
    const QStringList fields = header.split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0], QLocale::system().toString(QDate(2026, 12, 31), QLocale::ShortFormat));
    EXPECT_EQ(fields[1], "23:59:58");
    EXPECT_EQ(fields[2], "close menu");
}

TEST_F(Journal, AJournalThatCannotBeReadIsReportedAndNeverCreated) {
    EXPECT_THROW(journal.Write(QStringLiteral("\topen menu")), extended::JournalError);
    EXPECT_FALSE(QFile::exists(path)) << "the journal is never created";

    ASSERT_TRUE(QDir(dir.QPath()).mkdir(QStringLiteral("Info1.inf")));
    try {
        journal.Write(QStringLiteral("\topen menu"));
        FAIL() << "a folder in the journal's place must be reported";
    } catch (const extended::JournalError& error) {
        EXPECT_NE(QString::fromUtf8(error.what()).indexOf(path), -1) << error.what();
    }
}

// A FIFO would hold the console at the read, a device be read until memory runs out, and a
// replacement would put a regular file in the device's place: refused, reported, untouched.
TEST_F(Journal, OnlyARegularFileIsAJournalAndALinkToOneStaysALink) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const QString device = dir.FilePath(QStringLiteral("device.inf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    for (const QString& journalPath : {path, device}) {
        const extended::ActionJournal odd(journalPath, [] { return kMoment; });
        try {
            odd.Write(QStringLiteral("\topen menu"));
            FAIL() << "not a regular file: " << journalPath.toStdString();
        } catch (const extended::JournalError& error) {
            EXPECT_NE(QString::fromUtf8(error.what()).indexOf("не звичайний файл"), -1)
                << error.what();
        }
    }
    EXPECT_TRUE(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    EXPECT_EQ(QFileInfo(device).symLinkTarget(), "/dev/zero");

    // A link to a regular journal elsewhere: the entry goes to the target, the link stays.
    ::test::TempDir elsewhere;
    const QString target = elsewhere.FilePath(QStringLiteral("Info1.inf"));
    WriteAll(target, "earlier\r\n");
    const QString link = dir.FilePath(QStringLiteral("linked.inf"));
    ASSERT_TRUE(QFile::link(target, link));
    extended::ActionJournal(link, [] { return kMoment; }).Write(QStringLiteral("\topen menu"));
    EXPECT_EQ(ReadAll(target), "earlier\r\n" + Header("\topen menu") + "\r\n");
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(QDir(elsewhere.QPath()).entryList(QDir::Files), QStringList({"Info1.inf"}));
}

TEST_F(Journal, AJournalOverTheLimitIsReportedAndLeftAlone) {
    WriteAll(path, QByteArray(extended::ActionJournal::kMaxBytes + 1, 'x'));
    EXPECT_THROW(journal.Write(QStringLiteral("\topen menu")), extended::JournalError);
    EXPECT_EQ(QFileInfo(path).size(), extended::ActionJournal::kMaxBytes + 1);
}

TEST_F(Journal, AJournalThatCannotBeReplacedKeepsItsContent) {
    // A journal in a folder where no file can be created beside it.
    extended::ActionJournal unwritable(QStringLiteral("/proc/self/status"), [] { return kMoment; });
    const QByteArray before = ReadAll(QStringLiteral("/proc/self/status"));
    EXPECT_THROW(unwritable.Write(QStringLiteral("\topen menu")), extended::JournalError);
    EXPECT_FALSE(ReadAll(QStringLiteral("/proc/self/status")).contains("open menu"));
    EXPECT_FALSE(before.isEmpty());
}

} // namespace
