#include "files/RegularFile.h"
#include "files/SystemFile.h"

#include <QSaveFile>

#include <algorithm>
#include <cerrno>

namespace files {

namespace {

// Why a file of this type is not read or replaced.
QString NotRegularReason(FileType type) {
    const char* kind = type == FileType::Folder   ? "тека"
                       : type == FileType::Fifo   ? "іменований канал (FIFO)"
                       : type == FileType::Device ? "файл пристрою"
                       : type == FileType::Socket ? "сокет"
                                                  : "особливий файл";
    return QStringLiteral("не звичайний файл (%1)").arg(QString::fromUtf8(kind));
}

QString TooLarge(qint64 maxBytes) {
    return QStringLiteral("файл більший за %1 байт").arg(maxBytes);
}

} // namespace

QString NotRegularFile(const QString& path) {
    const FileStatus status = StatusOf(path);
    if (status.error != 0)
        return SystemReason(status.error);
    return status.type == FileType::Regular ? QString() : NotRegularReason(status.type);
}

FileBytes ReadRegularFile(const QString& path, qint64 maxBytes) {
    FileBytes read;
    // Looked at before it is opened: opening a FIFO or a device may wait or act.
    if (const QString why = NotRegularFile(path); !why.isEmpty()) {
        read.error = why;
        return read;
    }
    // Not waiting even if the path has become a FIFO since; checked again once open.
    ReadOnlyFile file(path);
    if (file.OpenError() != 0) {
        read.error = SystemReason(file.OpenError());
        return read;
    }
    const FileStatus status = file.Status();
    if (status.error != 0) {
        read.error = SystemReason(status.error);
        return read;
    }
    if (status.type != FileType::Regular) {
        read.error = NotRegularReason(status.type);
        return read;
    }
    if (status.size > maxBytes) {
        read.error = TooLarge(maxBytes);
        return read;
    }
    // Up to one byte past the limit: a file that grew meanwhile is still caught.
    QByteArray bytes(static_cast<qsizetype>(status.size) + 1, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > maxBytes)
                break;
            bytes.resize(std::min<qint64>(maxBytes + 1, total * 2 + 4096));
        }
        const qint64 n = file.Read(bytes.data() + total, bytes.size() - total);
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
    const FileStatus status = StatusOf(path);
    if (status.error == 0) {
        if (status.type != FileType::Regular)
            return NotRegularReason(status.type);
    } else if (status.error != ENOENT || !mayCreate) {
        return SystemReason(status.error);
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
