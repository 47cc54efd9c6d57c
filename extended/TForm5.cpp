#include "extended/TForm5.h"

#include "ui/FormControls.h"

#include <QHBoxLayout>

namespace extended {

namespace {

QFrame* ColumnPanel(QWidget* parent, const QString& name, int width) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(width);
    return panel;
}

QFrame* ConnectionBlock(QWidget* parent, const QString& name, int width) {
    auto* block = new QFrame(parent);
    block->setObjectName(name);
    block->setFrameShape(QFrame::StyledPanel);
    block->setGeometry(0, 0, width, 128);
    return block;
}

} // namespace

TForm5::TForm5(const ui::LedPictures& pictures, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Додаткові параметри радіолінії"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    Panel1 = ColumnPanel(this, QStringLiteral("Panel1"), 153);
    Panel2 = ColumnPanel(this, QStringLiteral("Panel2"), 186);
    Panel3 = ColumnPanel(this, QStringLiteral("Panel3"), 175);
    columns->addWidget(Panel1);
    columns->addWidget(Panel2);
    columns->addWidget(Panel3);

    Label1 =
        ui::MakeLabel(Panel1, QStringLiteral("Label1"), QStringLiteral("База"), {true, false, 10});
    Label1->move(34, 5);
    LabEdSKP = ui::MakeLabeledEdit(Panel1, QStringLiteral("LabEdSKP"),
                                   QStringLiteral("Кількість каналів утримув."), QString());
    // The label sits above the edit's designed place.
    LabEdSKP->setGeometry(8, 22, 135, 39);
    Label17 =
        ui::MakeLabel(Panel1, QStringLiteral("Label17"), QStringLiteral("Швиткість порта UART1"));
    Label17->move(8, 67);
    CBoxUART1_M = ui::MakeDropDown(Panel1, QStringLiteral("CBoxUART1_M"),
                                   {QStringLiteral("9600  "), QStringLiteral("19200"),
                                    QStringLiteral("38400"), QStringLiteral("57600"),
                                    QStringLiteral("115200")});
    CBoxUART1_M->setCurrentIndex(3);
    CBoxUART1_M->setGeometry(8, 86, 135, 21);
    LabEd3 = ui::MakeLabeledEdit(Panel1, QStringLiteral("LabEd3"),
                                 QStringLiteral("Швиткість порта UART1"), QString());
    LabEd3->setGeometry(8, 321, 121, 39);
    LabEd3->setVisible(false);

    Panel4 = ConnectionBlock(Panel2, QStringLiteral("Panel4"), 184);
    SBStatusSlave =
        ui::MakePictureButton(Panel4, pictures, QStringLiteral("SBStatusSlave"), true,
                              ui::LedPicture::LedRed, QStringLiteral("Підключити абонента"));
    SBStatusSlave->move(5, 11);

    Panel10 = ConnectionBlock(Panel3, QStringLiteral("Panel10"), 173);
    SBStatusUnit3 =
        ui::MakePictureButton(Panel10, pictures, QStringLiteral("SBStatusUnit3"), true,
                              ui::LedPicture::LedRed, QStringLiteral("Підключити демодулятор"));
    SBStatusUnit3->move(5, 11);

    setFixedSize(514, 531);
}

} // namespace extended
