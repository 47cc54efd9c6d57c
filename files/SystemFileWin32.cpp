/*
 * Implements the file operations on the Windows run-time's wide-character calls. Each path goes
 * through Native just before its call, and StatusOf, Status, Flush and MakeFolder turn a failed
 * call into its errno value. ReadOnlyFile and NewFile each own one descriptor: the constructor
 * opens it and then stores errno in error_, and the other operations on it need that open to have
 * succeeded.
 */
#include "files/SystemFile.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace files {

namespace {

// A wstring holds UTF-16 on Windows, so names outside the local code page survive. The returned
// temporary lives until the calling expression ends, long enough for its c_str().
std::wstring Native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

FileStatus FromStat(const struct _stat64& st) {
    FileStatus status;
    status.size = st.st_size;
    switch (st.st_mode & _S_IFMT) {
    case _S_IFREG:
        status.type = FileType::Regular;
        break;
    case _S_IFDIR:
        status.type = FileType::Folder;
        break;
    case _S_IFIFO:
        status.type = FileType::Fifo;
        break;
    case _S_IFCHR:
        status.type = FileType::Device;
        break;
    default:
        status.type = FileType::Other;
    }
    return status;
}

FileStatus Failed(int error) {
    FileStatus status;
    status.error = error;
    return status;
}

} // namespace

FileStatus StatusOf(const QString& path) {
    struct _stat64 st {};
    if (::_wstat64(Native(path).c_str(), &st) != 0)
        return Failed(errno);
    return FromStat(st);
}

// Binary mode: the run-time would otherwise turn the lists' CR LF into LF.
ReadOnlyFile::ReadOnlyFile(const QString& path)
    : fd_(::_wopen(Native(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT)),
      error_(fd_ < 0 ? errno : 0) {}

ReadOnlyFile::~ReadOnlyFile() {
    // A failed open leaves -1, which _close would treat as an invalid parameter.
    if (fd_ >= 0)
        ::_close(fd_);
}

FileStatus ReadOnlyFile::Status() const {
    struct _stat64 st {};
    if (::_fstat64(fd_, &st) != 0)
        return Failed(errno);
    return FromStat(st);
}

qint64 ReadOnlyFile::Read(char* buffer, qint64 size) {
    // The run-time reads at most INT_MAX bytes at once; the callers read far less.
    return ::_read(fd_, buffer, static_cast<unsigned>(std::min<qint64>(size, 1 << 30)));
}

// _O_EXCL fails on anything already there, a link included.
NewFile::NewFile(const QString& path)
    : path_(path),
      fd_(::_wopen(Native(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                   _S_IREAD | _S_IWRITE)),
      error_(fd_ < 0 ? errno : 0) {}

NewFile::~NewFile() {
    if (fd_ >= 0)
        ::_close(fd_);
}

qint64 NewFile::Write(const char* bytes, qint64 size) {
    // The run-time writes at most INT_MAX bytes at once.
    return ::_write(fd_, bytes, static_cast<unsigned>(std::min<qint64>(size, 1 << 30)));
}

int NewFile::Flush() {
    return ::_commit(fd_) == 0 ? 0 : errno;
}

// Closes first, because Windows refuses to delete a file the run-time still holds open.
void NewFile::Discard() {
    ::_close(fd_);
    // Keeps the destructor from closing the same descriptor number again.
    fd_ = -1;
    ::_wunlink(Native(path_).c_str());
}

int NewFile::Truncate(qint64 size) {
    // _chsize_s returns the error number itself, so errno is not consulted.
    return ::_chsize_s(fd_, size);
}

int MakeFolder(const QString& path) {
    return ::_wmkdir(Native(path).c_str()) == 0 ? 0 : errno;
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace files
