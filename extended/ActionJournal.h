#pragma once
// The action journal: a text file of dated lines recording what the operator did in the
// extended parameters window. Each entry reads the whole file, appends a header line (short
// date, TAB, hh:mm:ss, the action text) and an optional detail line, and replaces the file
// atomically. The file is never created, truncated or rotated here; only a regular file (or a
// link to one, whose target is replaced) is read and written.

#include <QDateTime>
#include <QString>

#include <functional>
#include <stdexcept>

namespace extended {

// Reading or writing the journal failed; the message names the file and the reason.
class JournalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ActionJournal {
public:
    using Clock = std::function<QDateTime()>;

    // The journal's usual place, relative to the working folder.
    static QString DefaultPath();
    // A journal is read whole before each entry; a larger one is reported and left alone. It
    // grows by some 60 bytes an action: room for a few hundred thousand.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    explicit ActionJournal(QString path = DefaultPath(), Clock clock = {});

    // action begins with its own TAB ("\topen menu"); detail may be empty (no detail line).
    // Throws JournalError when the file cannot be read or replaced; the file is then left as
    // it was.
    void Write(const QString& action, const QString& detail = QString()) const;

    // The header line for the given moment: system short date, TAB, hh:mm:ss, action.
    static QString HeaderLine(const QDateTime& when, const QString& action);

    const QString& Path() const { return path_; }

private:
    QString path_;
    Clock clock_;
};

} // namespace extended
