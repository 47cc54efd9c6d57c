// The action journal on arbitrary existing content: an entry is appended after whatever the
// file held, byte for byte, or the journal is reported unreadable; it is never cut.

#include "extended/ActionJournal.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString path =
        QDir::tempPath() +
        QStringLiteral("/orvenna-fuzz-journal-%1.inf").arg(QCoreApplication::applicationPid());
    static const struct Cleanup {
        ~Cleanup() { QFile::remove(path); }
    } cleanup;
    const QByteArray before(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(before);
    }
    const extended::ActionJournal journal(
        path, [] { return QDateTime(QDate(2026, 12, 15), QTime(12, 0, 0)); });
    try {
        journal.Write(QStringLiteral("\tSKP"), QStringLiteral("\t050"));
    } catch (const extended::JournalError&) {
    }
    QFile after(path);
    if (after.open(QIODevice::ReadOnly) && !after.readAll().startsWith(before))
        std::abort(); // what was there must stay
    return 0;
}
