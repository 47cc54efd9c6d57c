/*
 * Adds entries to the journal by reading it whole, extending the bytes in memory and replacing the
 * file. Write takes the time from the clock, formats it with HeaderLine and reports a failed read
 * or replacement through Fail, which throws.
 */
#include "extended/ActionJournal.h"

#include "files/RegularFile.h"

#include <QLocale>

#include <utility>

namespace extended {

namespace {

[[noreturn]] void Fail(const char* what, const QString& path, const QString& reason) {
    throw JournalError(
        (QString::fromUtf8(what) + QStringLiteral(" \"") + path + QStringLiteral("\": ") + reason)
            .toStdString());
}

} // namespace

QString ActionJournal::DefaultPath() {
    return QStringLiteral("Info/Info1.inf");
}

ActionJournal::ActionJournal(QString path, Clock clock)
    : path_(std::move(path)), clock_(std::move(clock)) {
    // Calling an empty std::function throws, so a missing clock is replaced by the system's local
    // time.
    if (!clock_)
        clock_ = [] { return QDateTime::currentDateTime(); };
}

QString ActionJournal::HeaderLine(const QDateTime& when, const QString& action) {
    // No separator is put before the action, because it brings its own TAB: "09:05:07" and "\topen
    // menu" give "09:05:07\topen menu".
    return QLocale::system().toString(when.date(), QLocale::ShortFormat) + QLatin1Char('\t') +
           when.time().toString(QStringLiteral("HH:mm:ss")) + action;
}

void ActionJournal::Write(const QString& action, const QString& detail) const {
    // What is there stays byte for byte; only whole lines are added after it.
    files::FileBytes read = files::ReadRegularFile(path_, kMaxBytes);
    if (!read.error.isEmpty())
        Fail("Не вдалося прочитати журнал дій", path_, read.error);
    QByteArray content = std::move(read.bytes);

    // Ends an unfinished last line first; otherwise the new header would be glued to it.
    if (!content.isEmpty() && !content.endsWith('\n'))
        content += "\r\n";
    content += HeaderLine(clock_(), action).toUtf8() + "\r\n";
    if (!detail.isEmpty())
        content += detail.toUtf8() + "\r\n";

    if (const QString why = files::ReplaceRegularFile(path_, content, false); !why.isEmpty())
        Fail("Не вдалося записати журнал дій", path_, why);
}

} // namespace extended
