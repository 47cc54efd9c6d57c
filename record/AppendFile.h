#pragma once
// A file that only grows, by whole lines: each line goes to the system as it comes (nothing
// waits in a buffer, so a crash loses at most the line being written). The file is always made
// anew: never an existing name, never through a link, never a FIFO or a device in its place.
// A line that a failing write cut short is taken back, so the file ends with the last whole line.

#include "files/SystemFile.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace record {

class AppendFile {
public:
    enum class Made {
        Made,   // the file is new and open, its header written
        Taken,  // something is at the name already: untouched, try another name
        Failed, // ErrorText says why
    };

    AppendFile();
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Makes the file path with header as its first line (the folder is made first when
    // missing; the folder above it must exist).
    Made Create(const QString& path, const QByteArray& header);
    // False when the line could not be written whole (it is not left cut short).
    bool Write(const QByteArray& line);
    void Close();
    // Closes and removes the file just made (its pair could not be made).
    void Discard();

    bool IsOpen() const { return file_ != nullptr; }
    QString FileName() const { return path_; }
    // Why the last failure happened, in the console's words.
    QString ErrorText() const { return error_; }

private:
    // Writes line whole, or takes back what went of it: 0, or the error number.
    int WriteWhole(const QByteArray& line);
    bool Fail(int error);

    std::unique_ptr<files::NewFile> file_;
    QString path_;
    qint64 size_ = 0; // bytes written whole
    QString error_;
};

} // namespace record
