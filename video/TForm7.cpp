#include "video/TForm7.h"

#include <QFont>

namespace video {

TForm7::TForm7(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("Формування таблиці робочих частот відеолінії"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(404, 841);
    setMinimumWidth(404);
    setMaximumWidth(404);
}

} // namespace video
