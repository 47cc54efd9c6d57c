// What the operator reads when a file cannot be made or written: the usual reasons in the
// console's language, any other with its number and the system's own text.

#include "files/ErrorWords.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(ErrorWords, TheUsualReasonsInTheConsolesLanguage) {
    const struct {
        int error;
        const char* words;
    } cases[] = {
        {ENOSPC, "немає місця на диску"},   {EFBIG, "файл досяг найбільшого дозволеного розміру"},
        {EACCES, "немає дозволу на запис"}, {EROFS, "диск лише для читання"},
        {ENOTDIR, "на шляху не тека"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files::ErrorWords(c.error), QString::fromUtf8(c.words)) << c.error;
    const QString other = files::ErrorWords(EXDEV);
    EXPECT_TRUE(other.startsWith(QStringLiteral("системна помилка %1 (").arg(EXDEV)))
        << other.toStdString();
}

} // namespace
