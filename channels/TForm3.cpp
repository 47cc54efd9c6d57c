#include "channels/TForm3.h"

#include <QFont>

namespace channels {

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Прив'язка абонента"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(351, 177);
}

} // namespace channels
