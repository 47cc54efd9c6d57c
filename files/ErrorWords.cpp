/*
 * Maps errno values to short operator texts, grouping codes that mean the same to the reader;
 * anything not listed falls back to the number plus the system's own text, so no error is left
 * without words.
 */
#include "files/ErrorWords.h"

#include "files/SystemFile.h"

#include <cerrno>

namespace files {

QString ErrorWords(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("немає місця на диску");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("вичерпано дискову квоту");
#endif
    case EFBIG:
        return QStringLiteral("файл досяг найбільшого дозволеного розміру");
    case EACCES:
    case EPERM:
        return QStringLiteral("немає дозволу на запис");
    case EROFS:
        return QStringLiteral("диск лише для читання");
    // A file being created need not exist, so ENOENT here points to its folder.
    case ENOENT:
        return QStringLiteral("теки немає");
    case ENOTDIR:
        return QStringLiteral("на шляху не тека");
    case EEXIST:
        return QStringLiteral("ім'я вже зайняте");
    case EIO:
        return QStringLiteral("помилка введення-виведення");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("забагато відкритих файлів");
    default:
        return QStringLiteral("системна помилка %1 (%2)").arg(error).arg(SystemReason(error));
    }
}

} // namespace files
