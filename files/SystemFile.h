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

// A file made anew for writing: never replaces anything at its path, nor follows a link there.
// Closed when it goes.
class NewFile {
public:
    explicit NewFile(const QString& path);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // 0 when the file was made, else why not (EEXIST when the name is taken).
    int OpenError() const { return error_; }
    // Bytes written (some of size), -1 on failure with errno set; an interrupted write is tried
    // again.
    qint64 Write(const char* bytes, qint64 size);
    // Flushes what was written to the disk: 0, or the error number.
    int Flush();
    // Closes and removes the file (one that could not be written whole).
    void Discard();
    // Cuts the file back to size bytes (what a failed write left of a line): 0, or the error
    // number.
    int Truncate(qint64 size);

private:
    QString path_;
    int fd_ = -1;
    int error_ = 0;
};

// Makes the folder path (its parent must exist): 0, or the error number (EEXIST when anything is
// there already, a folder included).
int MakeFolder(const QString& path);

// The system's text for an error number.
QString SystemReason(int error);

} // namespace files
