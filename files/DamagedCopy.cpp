/*
 * Keeps a copy of a damaged file in three steps: read the original whole, look for an existing
 * copy with equal bytes, and write a new one only when there is none. Nothing is created until the
 * original has been read, and a copy that fails partway is deleted again, so a returned path
 * stands for a complete copy.
 */
#include "files/DamagedCopy.h"

#include "files/RegularFile.h"
#include "files/SystemFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace files {

namespace {

constexpr int kMaxNameTries = 100;

// Whether the file at path holds exactly bytes.
bool SameContent(const QString& path, const QByteArray& bytes) {
    if (QFileInfo(path).size() != bytes.size())
        return false;
    // With the expected size as the limit, a file that grew after the size check comes back as an
    // error, not as a match.
    const FileBytes read = ReadRegularFile(path, bytes.size());
    return read.error.isEmpty() && read.bytes == bytes;
}

// Writes bytes to a new file at path, flushed to the disk; fails (EEXIST) rather than replace
// anything there. 0, or the error number.
int WriteNew(const QString& path, const QByteArray& bytes) {
    NewFile file(path);
    if (file.OpenError() != 0)
        return file.OpenError();
    // One write may take fewer bytes than asked: of 10 bytes it may take 4, and the next round
    // continues at offset 4.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 n = file.Write(bytes.constData() + written, bytes.size() - written);
        if (n < 0) {
            // Saved first, because the close and unlink in Discard may overwrite errno.
            const int error = errno;
            file.Discard();
            return error;
        }
        written += n;
    }
    if (const int error = file.Flush(); error != 0) {
        file.Discard();
        return error;
    }
    return 0;
}

} // namespace

DamagedCopy KeepDamagedCopy(const QString& path, const QDateTime& now) {
    DamagedCopy copy;
    const FileBytes original = ReadRegularFile(path, kMaxDamagedCopyBytes);
    if (!original.error.isEmpty()) {
        copy.error = original.error;
        return copy;
    }
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    const QString prefix = file.fileName() + QStringLiteral(".damaged-");
    const QFileInfoList earlier =
        folder.entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& candidate : earlier) {
        // The name filter is a wildcard pattern, so the literal prefix is checked again; links are
        // passed over.
        if (candidate.fileName().startsWith(prefix) && !candidate.isSymLink() &&
            SameContent(candidate.absoluteFilePath(), original.bytes)) {
            copy.path = candidate.absoluteFilePath();
            copy.earlier = true;
            return copy;
        }
    }
    const QString stamp = prefix + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The first try has no number, then come -2, -3 and so on up to -100.
    for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
        const QString name =
            attempt == 1 ? stamp : stamp + QLatin1Char('-') + QString::number(attempt);
        const QString target = folder.absoluteFilePath(name);
        const int error = WriteNew(target, original.bytes);
        if (error == 0) {
            copy.path = target;
            return copy;
        }
        // Only a taken name is worth another try; a full disk or a denied folder would fail under
        // the next name too.
        if (error != EEXIST) {
            copy.error = SystemReason(error);
            return copy;
        }
    }
    copy.error = SystemReason(EEXIST);
    return copy;
}

} // namespace files
