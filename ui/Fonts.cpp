/*
 * Adds font files to the process's Qt font database, skipping missing or rejected ones, and
 * registers the fallback family as a substitute under each given family name.
 */
#include "ui/Fonts.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace ui {

QStringList TahomaFiles() {
    return {QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")};
}

int LoadTahoma(const QStringList& files) {
    int added = 0;
    for (const QString& file : files) {
        if (QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0)
            ++added;
    }
    return added;
}

QStringList FallbackFontFiles(const QString& folder) {
    const QDir dir(folder);
    return {dir.filePath(QStringLiteral("DejaVuSans.ttf")),
            dir.filePath(QStringLiteral("DejaVuSans-Bold.ttf"))};
}

QString LoadFallbackFont(const QStringList& files, const QStringList& families) {
    QString family;
    for (const QString& file : files) {
        const int id = QFile::exists(file) ? QFontDatabase::addApplicationFont(file) : -1;
        // A missing file leaves id at -1, for which Qt returns an empty family list, so it is
        // skipped.
        const QStringList loaded = QFontDatabase::applicationFontFamilies(id);
        if (family.isEmpty() && !loaded.isEmpty())
            family = loaded.front();
    }
    if (family.isEmpty())
        return {};
    for (const QString& name : families) {
        QStringList substitutes = QFont::substitutes(name);
        // Removed before it is prepended, so repeated calls leave no duplicate: A, F becomes F, A.
        substitutes.removeAll(family);
        substitutes.prepend(family);
        // insertSubstitutions appends to an existing list, so the old one goes first.
        QFont::removeSubstitutions(name);
        QFont::insertSubstitutions(name, substitutes);
    }
    return family;
}

} // namespace ui
