#pragma once
// The few system calls the operator's files need, one body per platform: SystemFile.cpp on
// POSIX systems, SystemFileWin32.cpp on Windows (the C run-time's calls, in binary mode).

#include <QByteArray>
#include <QString>

namespace files {

// What a path, or an open file, is.
enum class FileType { Regular, Folder, Fifo, Device, Socket, Other };

struct FileStatus {
    int error = 0; // the system's error number; the rest holds only when it is 0
    FileType type = FileType::Other;
    qint64 size = 0;
};

// What path names, a link followed.
FileStatus StatusOf(const QString& path);

// A file opened for reading without waiting (a FIFO does not wait for a writer) and without
// becoming a controlling terminal; closed when it goes.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // 0 when the file is open, else why not.
    int OpenError() const { return error_; }
    FileStatus Status() const;
    // Bytes read into buffer, 0 at the end, -1 on failure with errno set; an interrupted read
    // is tried again.
    qint64 Read(char* buffer, qint64 size);

private:
    int fd_ = -1;
    int error_ = 0;
};

// Writes bytes into a new file, flushed to the disk; never replaces anything there, nor follows
// a link there. A file that could not be written whole is removed. 0, or the error number
// (EEXIST when the name is taken).
int WriteNewFile(const QString& path, const QByteArray& bytes);

// The system's text for an error number.
QString SystemReason(int error);

} // namespace files
