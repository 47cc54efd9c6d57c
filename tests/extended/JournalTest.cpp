// The action journal: lines appended after what is there, the file replaced whole, and a
// journal that cannot be read left as it was.

#include "extended/ActionJournal.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Info1.inf"));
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

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Info1.inf")));
    try {
        journal.Write(QStringLiteral("\topen menu"));
        FAIL() << "a folder in the journal's place must be reported";
    } catch (const extended::JournalError& error) {
        EXPECT_NE(QString::fromUtf8(error.what()).indexOf(path), -1) << error.what();
    }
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
