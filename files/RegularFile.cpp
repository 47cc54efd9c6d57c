#include "files/RegularFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a file of this type is not read or replaced.
QString NotRegularReason(mode_t mode) {
    const char* kind = S_ISDIR(mode)                    ? "тека"
                       : S_ISFIFO(mode)                 ? "іменований канал (FIFO)"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "файл пристрою"
                       : S_ISSOCK(mode)                 ? "сокет"
                                                        : "особливий файл";
    return QStringLiteral("не звичайний файл (%1)").arg(QString::fromUtf8(kind));
}

QString TooLarge(qint64 maxBytes) {
    return QStringLiteral("файл більший за %1 байт").arg(maxBytes);
}

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

QString NotRegularFile(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return SystemReason(errno);
    return S_ISREG(st.st_mode) ? QString() : NotRegularReason(st.st_mode);
}

FileBytes ReadRegularFile(const QString& path, qint64 maxBytes) {
    FileBytes read;
    const QByteArray native = QFile::encodeName(path);
    // Looked at before it is opened: opening a FIFO or a device may wait or act.
    if (const QString why = NotRegularFile(path); !why.isEmpty()) {
        read.error = why;
        return read;
    }
    // Not waiting even if the path has become a FIFO since; checked again once open.
    const Descriptor file{::open(native.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        read.error = SystemReason(errno);
        return read;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        read.error = SystemReason(errno);
        return read;
    }
    if (!S_ISREG(st.st_mode)) {
        read.error = NotRegularReason(st.st_mode);
        return read;
    }
    if (st.st_size > maxBytes) {
        read.error = TooLarge(maxBytes);
        return read;
    }
    // Up to one byte past the limit: a file that grew meanwhile is still caught.
    QByteArray bytes(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > maxBytes)
                break;
            bytes.resize(std::min<qint64>(maxBytes + 1, total * 2 + 4096));
        }
        const ssize_t n =
            ::read(file.fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            read.error = SystemReason(errno);
            return read;
        }
        if (n == 0)
            break;
        total += n;
    }
    if (total > maxBytes) {
        read.error = TooLarge(maxBytes);
        return read;
    }
    bytes.truncate(static_cast<qsizetype>(total));
    read.bytes = std::move(bytes);
    return read;
}

QString ReplaceRegularFile(const QString& path, const QByteArray& bytes, bool mayCreate) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return NotRegularReason(st.st_mode);
    } else if (errno != ENOENT || !mayCreate) {
        return SystemReason(errno);
    }
    // QSaveFile follows a link to its final target, writes a temporary file beside the target
    // and renames it over the target at commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace files
