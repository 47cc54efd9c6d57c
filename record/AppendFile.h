#pragma once
// A file that only grows, by whole lines: each line goes to the system in one write as it comes
// (nothing waits in a buffer, so a crash loses at most the line being written). An existing file
// is continued, never rewritten.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace record {

class AppendFile {
public:
    // Opens path for appending, making its folder when missing; header is written first when the
    // file is new or empty. False on any failure (then ErrorText says why).
    bool Open(const QString& path, const QByteArray& header);
    // False when the line could not be written whole.
    bool Write(const QByteArray& line);
    void Close() { file_.close(); }

    bool IsOpen() const { return file_.isOpen(); }
    QString FileName() const { return file_.fileName(); }
    // The system's words for the last failure.
    QString ErrorText() const { return error_; }

private:
    bool Fail(const QString& error);

    QFile file_;
    QString error_;
};

} // namespace record
