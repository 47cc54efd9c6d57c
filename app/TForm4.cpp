/*
 * Lays out a small tool window of three stacked labels whose texts are set once, in the
 * constructor's initialisers, with the version taken from kAboutVersion.
 */
#include "app/TForm4.h"

#include "ui/FormControls.h"

#include <QVBoxLayout>

namespace app {

TForm4::TForm4(QWidget* parent)
    : QWidget(parent, Qt::Tool),
      Label1(ui::MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Orvenna_Desk"),
                           {true, false, 12})),
      Label2(ui::MakeLabel(this, QStringLiteral("Label2"),
                           QStringLiteral("Версия:   ") + QLatin1String(kAboutVersion),
                           {false, false, 10})),
      Label3(ui::MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("Orvenna"),
                           {false, false, 10})) {
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Відомості про додаток"));
    // A layout made with this installs itself on the window, and the labels added to it are
    // deleted with the window.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    setFixedSize(215, 96);
}

} // namespace app
