/*
 * Thin wrappers over POSIX file calls that report failure as an errno value, or as -1 with errno
 * set for Read and Write. ReadOnlyFile and NewFile each own one descriptor and close it in the
 * destructor; check OpenError before using either.
 */
#include "files/SystemFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

FileStatus FromStat(const struct stat& st) {
    FileStatus status;
    status.size = st.st_size;
    status.type = S_ISREG(st.st_mode)                          ? FileType::Regular
                  : S_ISDIR(st.st_mode)                        ? FileType::Folder
                  : S_ISFIFO(st.st_mode)                       ? FileType::Fifo
                  : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? FileType::Device
                  : S_ISSOCK(st.st_mode)                       ? FileType::Socket
                                                               : FileType::Other;
    return status;
}

// Type and size keep their defaults here, so error has to be looked at first.
FileStatus Failed(int error) {
    FileStatus status;
    status.error = error;
    return status;
}

} // namespace

// stat follows links, so the result describes the target.
FileStatus StatusOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Failed(errno);
    return FromStat(st);
}

// O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and O_NOCTTY keeps a terminal
// from becoming the controlling one.
ReadOnlyFile::ReadOnlyFile(const QString& path)
    : fd_(::open(QFile::encodeName(path).constData(),
                 O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)),
      error_(fd_ < 0 ? errno : 0) {}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Asks about the open descriptor, so replacing the path meanwhile does not change the answer.
FileStatus ReadOnlyFile::Status() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return Failed(errno);
    return FromStat(st);
}

qint64 ReadOnlyFile::Read(char* buffer, qint64 size) {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, static_cast<size_t>(size));
        // A call interrupted by a signal before it moved any data is repeated.
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

// O_EXCL makes the existence check and the creation one step; mode 0600 leaves the file to its
// owner alone.
NewFile::NewFile(const QString& path)
    : path_(path), fd_(::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)),
      error_(fd_ < 0 ? errno : 0) {}

NewFile::~NewFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

qint64 NewFile::Write(const char* bytes, qint64 size) {
    for (;;) {
        const ssize_t n = ::write(fd_, bytes, static_cast<size_t>(size));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

int NewFile::Flush() {
    return ::fsync(fd_) == 0 ? 0 : errno;
}

void NewFile::Discard() {
    ::close(fd_);
    // Keeps the destructor from closing the same number again, which by then could belong to
    // another file.
    fd_ = -1;
    ::unlink(QFile::encodeName(path_).constData());
}

int NewFile::Truncate(qint64 size) {
    return ::ftruncate(fd_, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

// Makes only the last folder of the path; an existing one gives EEXIST, and the umask narrows the
// 0777.
int MakeFolder(const QString& path) {
    return ::mkdir(QFile::encodeName(path).constData(), 0777) == 0 ? 0 : errno;
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace files
