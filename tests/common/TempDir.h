#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in it
// when the object goes: the ports a simulator publishes, working folders and operator files a
// test writes live there and nowhere else.

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <stdexcept>
#include <string>

namespace test {

class TempDir {
public:
    TempDir() : dir_(QDir::tempPath() + QStringLiteral("/orvenna-XXXXXX")) {
        if (!dir_.isValid())
            throw std::runtime_error("cannot make a temporary folder: " +
                                     dir_.errorString().toStdString());
        path_ = dir_.path().toStdString();
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    QString QPath() const { return dir_.path(); }
    // NAME (or a relative path) inside the folder.
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    std::string path_;
};

} // namespace test
