/*
 * Finds and deletes temporary files left by interrupted rewrites. LeftoverTemporaries searches the
 * folder of the path and, for a link, the folder of its final target; Collect lists candidates by
 * wildcard and IsLeftoverName decides on each. RemoveLeftoverTemporaries deletes what that search
 * returns.
 */
#include "files/LeftoverTemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace files {

namespace {

constexpr int kPlaceholderLength = 6; // QSaveFile's (QTemporaryFile's) "XXXXXX"
constexpr int kMaxLinkDepth = 128;    // as far as QSaveFile follows a chain of links

bool IsLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The file a rewrite of path replaces: path itself, or the end of its chain of links.
QFileInfo RewrittenFile(const QString& path) {
    QFileInfo file(path);
    for (int depth = 0; depth < kMaxLinkDepth && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file;
}

void Collect(const QFileInfo& file, QStringList& found) {
    const QDir folder = file.absoluteDir();
    // Each ? matches any character, so this also finds FreqList.txt.123456; the letter check below
    // drops it.
    const QString pattern = file.fileName() + QStringLiteral(".??????");
    const QFileInfoList candidates =
        folder.entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& candidate : candidates) {
        if (candidate.isSymLink() || !candidate.isFile() ||
            !IsLeftoverName(candidate.fileName(), file.fileName()))
            continue;
        const QString leftover = candidate.absoluteFilePath();
        if (!found.contains(leftover))
            found << leftover;
    }
}

} // namespace

bool IsLeftoverName(const QString& name, const QString& fileName) {
    // The length is compared first, which keeps the at() calls in range: for FreqList.txt it must
    // be 12 + 1 + 6 = 19.
    if (name.size() != fileName.size() + 1 + kPlaceholderLength || !name.startsWith(fileName) ||
        name.at(fileName.size()) != QLatin1Char('.'))
        return false;
    for (qsizetype i = fileName.size() + 1; i < name.size(); ++i)
        if (!IsLetter(name.at(i)))
            return false;
    return true;
}

QStringList LeftoverTemporaries(const QString& path) {
    QStringList found;
    Collect(QFileInfo(path), found);
    const QFileInfo target = RewrittenFile(path);
    // For a path that is not a link both are the same file, and a second search would find nothing
    // new.
    if (target.absoluteFilePath() != QFileInfo(path).absoluteFilePath())
        Collect(target, found);
    return found;
}

QStringList RemoveLeftoverTemporaries(const QString& path) {
    QStringList removed;
    // A file that cannot be removed is left out of the result and does not stop the others.
    for (const QString& leftover : LeftoverTemporaries(path))
        if (QFile::remove(leftover))
            removed << leftover;
    return removed;
}

} // namespace files
