/*
 * Holds a QLockFile in the working folder and turns a failed attempt into text for the operator.
 * Take sets the explanation for both failing outcomes and leaves it empty when the lock is taken.
 * The lock is released when the object is destroyed, so the object must outlive the console's work
 * in the folder.
 */
#include "app/WorkingFolderLock.h"

#include <QDir>

namespace app {

// The folder is stored as an absolute path, so the messages name it in full.
WorkingFolderLock::WorkingFolderLock(const QString& folder)
    : folder_(QDir::toNativeSeparators(QDir(folder).absolutePath())),
      file_(QDir(folder).filePath(FileName())) {
    // A console runs for days: its lock is never old enough to be taken over; only the lock of
    // a process that is gone (or whose number now belongs to another program) is.
    file_.setStaleLockTime(0);
}

QString WorkingFolderLock::FileName() {
    return QStringLiteral("orvenna-desk.lock");
}

WorkingFolderLock::Outcome WorkingFolderLock::Take() {
    // Zero means no waiting: a held lock is reported at once.
    if (file_.tryLock(0))
        return Outcome::Taken;
    // LockFailedError means that someone else holds the lock; other errors, such as a missing
    // write permission, say nothing about a second console.
    if (file_.error() != QLockFile::LockFailedError) {
        explanation_ = QStringLiteral("Не вдалося створити файл блокування %1 у робочій теці %2: "
                                      "другий пульт на цій теці не буде помічено.")
                           .arg(FileName(), folder_);
        return Outcome::Impossible;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    // The holder's details may be unreadable, for instance when the file has just vanished; the
    // message then names the lock file instead.
    if (file_.getLockInfo(&pid, &host, &application)) {
        explanation_ = QStringLiteral("Робоча тека %1 вже зайнята іншим пультом: програма %2, "
                                      "процес %3 на комп'ютері %4. Закрийте той пульт або "
                                      "працюйте в ньому. Цей пульт завершує роботу, нічого не "
                                      "змінивши.")
                           .arg(folder_, application.isEmpty() ? QStringLiteral("?") : application)
                           .arg(pid)
                           .arg(host.isEmpty() ? QStringLiteral("?") : host);
    } else {
        explanation_ = QStringLiteral("Робоча тека %1 вже зайнята іншим пультом (файл %2). "
                                      "Закрийте той пульт або працюйте в ньому. Цей пульт "
                                      "завершує роботу, нічого не змінивши.")
                           .arg(folder_, FileName());
    }
    return Outcome::HeldByAnother;
}

} // namespace app
