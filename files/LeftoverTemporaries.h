#pragma once
// A file is replaced by writing a new one beside it and renaming it over the old one
// (QSaveFile). Killed in between, the console leaves that new file behind: the file's name, a
// dot and six letters (FreqList.txt.AbCdEf), beside the file or, for a link, beside the link's
// target. The next start removes them, and nothing else.

#include <QString>
#include <QStringList>

namespace files {

// True when name is what a rewrite of the file fileName leaves: fileName + "." + six letters
// A-Z or a-z.
bool IsLeftoverName(const QString& name, const QString& fileName);

// The leftovers of rewrites of path that are there now: regular files (not links) with such a
// name, beside path and beside the final target of a link. Absolute paths.
QStringList LeftoverTemporaries(const QString& path);

// Removes them; the paths removed.
QStringList RemoveLeftoverTemporaries(const QString& path);

} // namespace files
