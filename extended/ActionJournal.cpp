#include "extended/ActionJournal.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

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
    if (!clock_)
        clock_ = [] { return QDateTime::currentDateTime(); };
}

QString ActionJournal::HeaderLine(const QDateTime& when, const QString& action) {
    return QLocale::system().toString(when.date(), QLocale::ShortFormat) + QLatin1Char('\t') +
           when.time().toString(QStringLiteral("HH:mm:ss")) + action;
}

void ActionJournal::Write(const QString& action, const QString& detail) const {
    // What is there stays byte for byte; only whole lines are added after it.
    QFile current(path_);
    if (!current.open(QIODevice::ReadOnly))
        Fail("Не вдалося прочитати журнал дій", path_, current.errorString());
    QByteArray content = current.readAll();
    if (current.error() != QFileDevice::NoError)
        Fail("Не вдалося прочитати журнал дій", path_, current.errorString());
    current.close();

    if (!content.isEmpty() && !content.endsWith('\n'))
        content += "\r\n";
    content += HeaderLine(clock_(), action).toUtf8() + "\r\n";
    if (!detail.isEmpty())
        content += detail.toUtf8() + "\r\n";

    QSaveFile replacement(path_);
    if (!replacement.open(QIODevice::WriteOnly))
        Fail("Не вдалося записати журнал дій", path_, replacement.errorString());
    if (replacement.write(content) != content.size() || !replacement.commit())
        Fail("Не вдалося записати журнал дій", path_, replacement.errorString());
}

} // namespace extended
