/*
 * Creates a file that must not exist yet and appends whole lines to it. size_ marks the end of the
 * last whole line, and WriteWhole cuts the file back to it when a write stops midway. A failed
 * write also closes the file through Fail, so further writes return false until Create succeeds
 * again.
 */
#include "record/AppendFile.h"

#include "files/ErrorWords.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace record {

namespace {

// Empty when folder is there (or has just been made), else why it cannot hold the file.
QString MakeFolder(const QString& folder) {
    const int error = files::MakeFolder(folder);
    if (error == 0)
        return {};
    const files::FileStatus status = files::StatusOf(folder);
    // An existing name counts as success only if it is a folder; a plain file there also gives
    // EEXIST.
    if (error == EEXIST && status.error == 0 && status.type == files::FileType::Folder)
        return {};
    return error == EEXIST ? QStringLiteral("%1 не тека").arg(QFileInfo(folder).fileName())
                           : files::ErrorWords(error);
}

} // namespace

AppendFile::AppendFile() = default;
AppendFile::~AppendFile() = default;

AppendFile::Made AppendFile::Create(const QString& path, const QByteArray& header) {
    Close();
    path_ = path;
    error_.clear();
    size_ = 0;
    if (const QString folder = MakeFolder(QFileInfo(path).path()); !folder.isEmpty()) {
        error_ = folder;
        return Made::Failed;
    }
    auto file = std::make_unique<files::NewFile>(path);
    // Taken leaves the object closed with an empty error text, so the caller can simply try the
    // next name.
    if (file->OpenError() == EEXIST)
        return Made::Taken;
    if (file->OpenError() != 0) {
        Fail(file->OpenError());
        return Made::Failed;
    }
    file_ = std::move(file);
    if (const int error = WriteWhole(header); error != 0) {
        // A file without its header is no record: it goes again.
        file_->Discard();
        // Fail resets file_, so the discard has to come before it.
        Fail(error);
        return Made::Failed;
    }
    return Made::Made;
}

bool AppendFile::Write(const QByteArray& line) {
    if (!file_)
        return false;
    const int error = WriteWhole(line);
    return error == 0 || Fail(error);
}

int AppendFile::WriteWhole(const QByteArray& line) {
    qint64 done = 0;
    while (done < line.size()) {
        // A write may take part of the line: if 60 of 100 bytes go out, the next turn offers the
        // remaining 40.
        const qint64 n = file_->Write(line.constData() + done, line.size() - done);
        if (n > 0) {
            done += n;
            continue;
        }
        // Nothing written without an error number: the disk took no more.
        const int error = n < 0 ? errno : ENOSPC;
        // The error number is saved above, before Truncate can change errno. size_ does not yet
        // include this line, so it is the right length to return to.
        if (done > 0)
            file_->Truncate(size_);
        return error;
    }
    size_ += done;
    return 0;
}

void AppendFile::Close() {
    file_.reset();
}

void AppendFile::Discard() {
    if (file_)
        file_->Discard();
    file_.reset();
}

bool AppendFile::Fail(int error) {
    error_ = files::ErrorWords(error);
    file_.reset();
    return false;
}

} // namespace record
