#include "ui/Fonts.h"

#include <QFile>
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

} // namespace ui
