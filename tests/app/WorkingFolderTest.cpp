// Where the console works: the folder with its pictures, or the user's folder filled from the
// installed files without overwriting what the user has.

#include "app/WorkingFolder.h"

#include "common/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Makes the parent folders first, because QFile::open creates a file but not the folders above it.
// A failed ASSERT_TRUE leaves only this function: the test is marked as failed, yet its caller
// carries on.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The marker text keeps an absent file apart from an empty one: Info1.inf is installed empty, so
// its copy must read as "" and not as "<missing>".
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class WorkingFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        places = {root.FilePath("current"), root.FilePath("bin"), root.FilePath("share"),
                  root.FilePath("user")};
        // Neither folder gets an ICO folder here, so unless a test adds one the choice falls to
        // the user's folder. That folder is left unmade, so a test can tell whether it was
        // created.
        QDir().mkpath(places.current);
        QDir().mkpath(places.executable);
        Write(places.installedData + "/ICO/Led_Red1.bmp", "red");
        Write(places.installedData + "/Data/FreqList.txt", "installed list");
        Write(places.installedData + "/Info/Info1.inf", "");
    }
    ::test::TempDir root;
    app::WorkingFolderPlaces places;
};

TEST_F(WorkingFolderTest, AFolderWithPicturesIsUsedAsItIs) {
    QDir().mkpath(places.current + "/ICO");
    EXPECT_EQ(app::ChooseWorkingFolder(places).folder, places.current);
    QDir(places.current + "/ICO").removeRecursively();
    QDir().mkpath(places.executable + "/ICO");
    EXPECT_EQ(app::ChooseWorkingFolder(places).folder, places.executable);
    EXPECT_FALSE(QDir(places.user).exists()) << "nothing is copied then";
}

TEST_F(WorkingFolderTest, TheUsersFolderGetsWhatItLacksAndKeepsWhatItHas) {
    // This differs from the installed "installed list", so an overwrite would show in the
    // comparison below.
    Write(places.user + "/Data/FreqList.txt", "the operator's list");
    const app::WorkingFolder chosen = app::ChooseWorkingFolder(places);
    EXPECT_EQ(chosen.folder, places.user);
    EXPECT_TRUE(chosen.problem.isEmpty()) << chosen.problem.toStdString();
    EXPECT_EQ(Read(places.user + "/ICO/Led_Red1.bmp"), "red");
    EXPECT_EQ(Read(places.user + "/Info/Info1.inf"), "");
    EXPECT_EQ(Read(places.user + "/Data/FreqList.txt"), "the operator's list");
    EXPECT_TRUE(QFileInfo(places.user + "/Info/Info1.inf").isWritable());
}

TEST_F(WorkingFolderTest, AUserFolderThatCannotBeMadeIsReported) {
    Write(root.FilePath("file"), "x");
    places.user = root.FilePath("file/user"); // below a file: cannot be made
    const app::WorkingFolder chosen = app::ChooseWorkingFolder(places);
    // The fallback is the current folder although it has no pictures, so only the problem text
    // tells this result from a normal choice.
    EXPECT_EQ(chosen.folder, places.current);
    EXPECT_FALSE(chosen.problem.isEmpty());
}

// The console locks the folder between the two steps: locating it copies nothing.
TEST_F(WorkingFolderTest, LocatingTheUsersFolderMakesItAndCopiesNothingUntilAsked) {
    const app::WorkingFolder located = app::LocateWorkingFolder(places);
    EXPECT_EQ(located.folder, places.user);
    EXPECT_TRUE(QDir(places.user).isEmpty());
    EXPECT_TRUE(app::CopyMissingDefaults(places, located.folder).isEmpty());
    EXPECT_EQ(Read(places.user + "/Data/FreqList.txt"), "installed list");

    // A folder with its own pictures gets nothing, also when it is the user's folder.
    QDir(places.user).removeRecursively();
    QDir().mkpath(places.user + "/ICO");
    // Both places now name the same folder, and an empty ICO folder is enough to count as having
    // pictures. CopyMissingDefaults returns an empty text both after copying and when it has
    // nothing to do, so only the missing FreqList.txt proves that nothing was copied.
    places.current = places.user;
    EXPECT_EQ(app::LocateWorkingFolder(places).folder, places.user);
    EXPECT_TRUE(app::CopyMissingDefaults(places, places.user).isEmpty());
    EXPECT_FALSE(QFile::exists(places.user + "/Data/FreqList.txt"));
}

} // namespace
