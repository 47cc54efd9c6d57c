#include "profile/TForm6.h"

namespace profile {

TForm6::TForm6(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("График"));
}

} // namespace profile
