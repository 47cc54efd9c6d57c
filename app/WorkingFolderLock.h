#pragma once
// One console per working folder. Two consoles on one folder would rewrite each other's lists
// and journal, and the second one's start would remove the first one's temporaries of a
// rewrite still under way. The console holds a lock file in the folder (orvenna-desk.lock) as
// long as it runs; a second console started on the same folder finds it and ends before it
// touches anything. The lock of a console that ended without removing it (killed, power cut)
// names a process that no longer runs and is taken over.

#include <QLockFile>
#include <QString>

namespace app {

class WorkingFolderLock {
public:
    enum class Outcome {
        Taken,         // this console works in the folder
        HeldByAnother, // another console runs there: this one must end
        Impossible,    // the lock file cannot be made (a folder that cannot be written)
    };

    explicit WorkingFolderLock(const QString& folder);
    WorkingFolderLock(const WorkingFolderLock&) = delete;
    WorkingFolderLock& operator=(const WorkingFolderLock&) = delete;

    Outcome Take();
    // For the operator, in the console's language: who holds the folder (HeldByAnother), or
    // why it could not be locked (Impossible).
    const QString& Explanation() const { return explanation_; }

    static QString FileName();

private:
    QString folder_;
    QLockFile file_;
    QString explanation_;
};

} // namespace app
