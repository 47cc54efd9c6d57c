// Copies of damaged files and the temporaries an interrupted rewrite leaves: what is kept, what
// is removed, and that nothing else is touched.

#include "files/DamagedCopy.h"
#include "files/LeftoverTemporaries.h"

#include "FolderFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class OperatorFiles : public FolderFixture {
protected:
    // A name as a rewrite of `name` gives its new file before renaming it over `name`: QSaveFile
    // writes an unnamed file and, at commit, links it under a name made from the file's own name
    // as a temporary file's name is made from its template.
    QString RewriteName(const QString& name) const {
        QTemporaryFile file(Path(name));
        EXPECT_TRUE(file.open());
        return QFileInfo(file.fileName()).fileName();
    }

    const QDateTime moment{QDate(2026, 12, 15), QTime(17, 10, 5)};
};

TEST_F(OperatorFiles, ADamagedFileIsCopiedBesideItselfOnceAndNothingIsOverwritten) {
    const QByteArray damaged("1\r\n1400\t1420\t\r\n1500\t1510\t\r\n");
    Write("FreqTabuList.txt", damaged);
    const files::DamagedCopy first = files::KeepDamagedCopy(Path("FreqTabuList.txt"), moment);
    ASSERT_EQ(first.error, QString());
    EXPECT_EQ(first.path, Path("FreqTabuList.txt.damaged-20261215-171005"));
    EXPECT_FALSE(first.earlier);
    EXPECT_EQ(Read(first.path), damaged);

    // The same damage at the next start: the copy that is there serves.
    const files::DamagedCopy again =
        files::KeepDamagedCopy(Path("FreqTabuList.txt"), moment.addDays(1));
    EXPECT_EQ(again.path, first.path);
    EXPECT_TRUE(again.earlier);

    // Another damage in the same second: a name of its own, the first copy untouched.
    Write("FreqTabuList.txt", "x\r\n");
    const files::DamagedCopy other = files::KeepDamagedCopy(Path("FreqTabuList.txt"), moment);
    EXPECT_EQ(other.path, Path("FreqTabuList.txt.damaged-20261215-171005-2"));
    EXPECT_EQ(Read(other.path), "x\r\n");
    EXPECT_EQ(Read(first.path), damaged);
    EXPECT_EQ(Read(Path("FreqTabuList.txt")), "x\r\n");

    // A file that is not there, or not a regular file, gives no copy.
    EXPECT_FALSE(files::KeepDamagedCopy(Path("FreqList.txt"), moment).error.isEmpty());
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
    EXPECT_FALSE(files::KeepDamagedCopy(Path("fifo"), moment).error.isEmpty());
    EXPECT_EQ(Entries(dir.QPath()),
              QStringList({"FreqTabuList.txt", "FreqTabuList.txt.damaged-20261215-171005",
                           "FreqTabuList.txt.damaged-20261215-171005-2", "fifo"}));
}

TEST_F(OperatorFiles, ALargeDamagedFileIsCopiedWhole) {
    const QByteArray big(3 * 1024 * 1024 + 7, '1');
    Write("FreqList.txt", big);
    const files::DamagedCopy copy = files::KeepDamagedCopy(Path("FreqList.txt"), moment);
    ASSERT_EQ(copy.error, QString());
    EXPECT_EQ(Read(copy.path), big);
}

TEST_F(OperatorFiles, LeftoverNamesAreExactlyWhatARewriteLeaves) {
    for (int i = 0; i < 20; ++i) {
        const QString made = RewriteName("FreqList.txt");
        EXPECT_TRUE(files::IsLeftoverName(made, "FreqList.txt")) << made.toStdString();
    }

    const std::pair<const char*, bool> cases[] = {
        {"FreqList.txt.AbCdEf", true},  {"FreqList.txt.zzzzzz", true},
        {"FreqList.txt.AbCdE", false},  {"FreqList.txt.AbCdEfG", false},
        {"FreqList.txt.AbC1Ef", false}, {"FreqList.txt-AbCdEf", false},
        {"freqlist.txt.AbCdEf", false}, {"FreqList.txt.damage", true},
        {"FreqList.txt.AbCdÉf", false}, {"FreqTabuList.txt.AbCdEf", false},
    };
    for (const auto& [name, leftover] : cases)
        EXPECT_EQ(files::IsLeftoverName(QString::fromUtf8(name), "FreqList.txt"), leftover) << name;
}

TEST_F(OperatorFiles, OnlyTheLeftoversOfTheGivenFileAreRemoved) {
    Write("FreqList.txt", "1350\r\n");
    for (const char* name :
         {"FreqList.txt.QwErTy", "FreqList.txt.abcdef", "FreqList.txt.abc123",
          "FreqList.txt.damaged-20261215-171005", "FreqTabuList.txt.QwErTy", "Other.txt.QwErTy"})
        Write(name, "x");
    ASSERT_TRUE(QDir(dir.QPath()).mkdir("FreqList.txt.Folder"));
    ASSERT_TRUE(QFile::link(Path("Other.txt.QwErTy"), Path("FreqList.txt.Linkss")));

    const QStringList removed = files::RemoveLeftoverTemporaries(Path("FreqList.txt"));
    EXPECT_EQ(removed.size(), 2);
    EXPECT_EQ(Entries(dir.QPath()),
              QStringList({"FreqList.txt", "FreqList.txt.Folder", "FreqList.txt.Linkss",
                           "FreqList.txt.abc123", "FreqList.txt.damaged-20261215-171005",
                           "FreqTabuList.txt.QwErTy", "Other.txt.QwErTy"}));
    EXPECT_EQ(Read(Path("FreqList.txt")), "1350\r\n");
}

// A rewrite through a link leaves its temporary beside the link's target: removed there.
TEST_F(OperatorFiles, LeftoversOfALinkedFileAreFoundBesideItsTarget) {
    ASSERT_TRUE(QDir(dir.QPath()).mkdir("Data"));
    ASSERT_TRUE(QDir(dir.QPath()).mkdir("elsewhere"));
    Write("elsewhere/lists.txt", "1350\r\n");
    Write("elsewhere/lists.txt.AbCdEf", "13");
    Write("Data/FreqList.txt.GhIjKl", "14");
    ASSERT_TRUE(QFile::link(Path("elsewhere/lists.txt"), Path("Data/FreqList.txt")));
    EXPECT_EQ(files::RemoveLeftoverTemporaries(Path("Data/FreqList.txt")).size(), 2);
    EXPECT_EQ(Entries(Path("elsewhere")), QStringList({"lists.txt"}));
    EXPECT_EQ(Entries(Path("Data")), QStringList({"FreqList.txt"}));
}

} // namespace
