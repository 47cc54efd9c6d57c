/*
 * Picks the folder the console works in and fills the user's own one with the installed defaults
 * it lacks. A subfolder ICO is the mark by which the current or the executable's folder is
 * accepted. Trouble travels back as text, where an empty string means success. LocateWorkingFolder
 * has to come before CopyMissingDefaults, since the second acts on the folder the first returned;
 * main takes the folder's lock between the two.
 */
#include "app/WorkingFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef ORVENNA_DATA_SUBDIR
#define ORVENNA_DATA_SUBDIR "share/orvenna-desk/defaults"
#endif

namespace app {

namespace {

const char* const kFolders[] = {"ICO", "Data", "Info"};

// An empty path is refused first, because QDir takes it for the current folder and would test the
// wrong place.
bool HoldsPictures(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(QStringLiteral("ICO"))).isDir();
}

// Copies the files of source/name that target/name lacks; false when one could not be copied.
bool CopyMissing(const QString& source, const QString& target, const QString& name) {
    const QDir from(QDir(source).filePath(name));
    // A default folder that was not installed leaves nothing to copy and counts as success.
    if (!from.exists())
        return true;
    bool ok = true;
    QDirIterator files(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // The path below source/name is kept: Data/a/b.txt in the source becomes Data/a/b.txt in
        // the target.
        const QString copy =
            QDir(target).filePath(name + QLatin1Char('/') + from.relativeFilePath(file));
        if (QFileInfo::exists(copy))
            continue;
        // With ok last, an earlier failure still lets the remaining files be tried, yet keeps the
        // result false.
        ok = QDir().mkpath(QFileInfo(copy).path()) && QFile::copy(file, copy) && ok;
        // Installed files are read-only; the copies are the user's to rewrite.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther);
    }
    return ok;
}

} // namespace

WorkingFolder LocateWorkingFolder(const WorkingFolderPlaces& places) {
    if (HoldsPictures(places.current))
        return {places.current, {}};
    if (HoldsPictures(places.executable))
        return {places.executable, {}};
    // mkpath also succeeds for a folder that already exists; on failure the current folder is
    // returned together with the problem.
    if (places.user.isEmpty() || !QDir().mkpath(places.user))
        return {places.current, QStringLiteral("Не вдалося створити робочу теку ") + places.user};
    return {places.user, {}};
}

QString CopyMissingDefaults(const WorkingFolderPlaces& places, const QString& folder) {
    // The user's folder is left as it stands when it is also the current or executable's folder
    // and already holds ICO.
    if (places.user.isEmpty() || folder != places.user || HoldsPictures(places.current) ||
        HoldsPictures(places.executable))
        return {};
    bool ok = true;
    for (const char* name : kFolders)
        ok = CopyMissing(places.installedData, places.user, QString::fromLatin1(name)) && ok;
    return ok ? QString()
              : QStringLiteral("Не всі файли скопійовано до робочої теки ") + places.user;
}

WorkingFolder ChooseWorkingFolder(const WorkingFolderPlaces& places) {
    WorkingFolder working = LocateWorkingFolder(places);
    // A folder that could not be made keeps its own message, and no copying is tried.
    if (working.problem.isEmpty())
        working.problem = CopyMissingDefaults(places, working.folder);
    return working;
}

WorkingFolderPlaces ProcessPlaces() {
    // Needs the application object for its path, and must run before main changes the current
    // folder. From /usr/bin the defaults resolve to /usr/share/orvenna-desk/defaults.
    const QString executable = QCoreApplication::applicationDirPath();
    return {QDir::currentPath(), executable,
            QDir(executable + QStringLiteral("/../") + QStringLiteral(ORVENNA_DATA_SUBDIR))
                .absolutePath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

} // namespace app
