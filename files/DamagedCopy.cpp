#include "files/DamagedCopy.h"

#include "files/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

constexpr int kMaxNameTries = 100;

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether the file at path holds exactly bytes.
bool SameContent(const QString& path, const QByteArray& bytes) {
    if (QFileInfo(path).size() != bytes.size())
        return false;
    const FileBytes read = ReadRegularFile(path, bytes.size());
    return read.error.isEmpty() && read.bytes == bytes;
}

// Writes bytes to a new file at path; fails (EEXIST) rather than replace anything there.
int WriteNew(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    qsizetype written = 0;
    int error = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            break;
        }
        written += n;
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    if (error != 0)
        ::unlink(QFile::encodeName(path).constData());
    return error;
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
        if (candidate.fileName().startsWith(prefix) && !candidate.isSymLink() &&
            SameContent(candidate.absoluteFilePath(), original.bytes)) {
            copy.path = candidate.absoluteFilePath();
            copy.earlier = true;
            return copy;
        }
    }
    const QString stamp = prefix + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
        const QString name =
            attempt == 1 ? stamp : stamp + QLatin1Char('-') + QString::number(attempt);
        const QString target = folder.absoluteFilePath(name);
        const int error = WriteNew(target, original.bytes);
        if (error == 0) {
            copy.path = target;
            return copy;
        }
        if (error != EEXIST) {
            copy.error = SystemReason(error);
            return copy;
        }
    }
    copy.error = SystemReason(EEXIST);
    return copy;
}

} // namespace files
