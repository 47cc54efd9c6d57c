#include "terminal/TForm2.h"

#include "ui/FormControls.h"

namespace terminal {

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      Label1(ui::MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("COM-Port №"))),
      CBComUnit1(ui::MakeDropDown(this, QStringLiteral("CBComUnit1"), {})), ComPorts(*CBComUnit1) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Термінал"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(184, 174);
    Label1->move(8, 7);
    CBComUnit1->setGeometry(8, 26, 63, 21);
}

} // namespace terminal
