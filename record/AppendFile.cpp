#include "record/AppendFile.h"

#include <QDir>
#include <QFileInfo>

namespace record {

bool AppendFile::Open(const QString& path, const QByteArray& header) {
    file_.close();
    file_.setFileName(path);
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        return Fail(QStringLiteral("cannot make the folder ") + folder);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return Fail(file_.errorString());
    if (file_.size() == 0 && !Write(header))
        return false;
    return true;
}

bool AppendFile::Write(const QByteArray& line) {
    if (file_.write(line) != line.size())
        return Fail(file_.errorString());
    return true;
}

bool AppendFile::Fail(const QString& error) {
    error_ = error;
    file_.close();
    return false;
}

} // namespace record
