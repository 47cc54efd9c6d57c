#pragma once
// The operator's files (the frequency lists, the action journal) are read and replaced only
// when they are regular files. A symbolic link to a regular file is followed: reading reads its
// target, and replacing writes a new file beside the target and renames it over the target, so
// the link stays as the operator made it and its target changes in one step. Anything else (a
// FIFO, a device node, a socket, a folder, or a link to one of them) is refused before it is
// opened: opening a FIFO waits for a writer, a device can be read without end, and replacing
// one would put a regular file in its place. Every read stops at a size limit.

#include <QByteArray>
#include <QString>

namespace files {

struct FileBytes {
    QByteArray bytes;
    QString error; // empty on success
};

// The whole file, at most maxBytes of it. error says why not: the system's reason, "не
// звичайний файл (…)" or "файл більший за N байт".
FileBytes ReadRegularFile(const QString& path, qint64 maxBytes);

// Replaces the file with bytes atomically (through a link: its target). A missing file is
// created only when mayCreate is set. Empty on success, else why not; the file then stays as
// it was.
QString ReplaceRegularFile(const QString& path, const QByteArray& bytes, bool mayCreate = true);

// Empty when path is a regular file or a link to one; else why it is not taken (a missing file
// gives the system's reason).
QString NotRegularFile(const QString& path);

} // namespace files
