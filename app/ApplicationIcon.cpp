/*
 * Builds one icon from eight square PNG resources, 16 to 256 pixels.
 */
#include "app/ApplicationIcon.h"

namespace app {

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/orvenna-desk-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace app
