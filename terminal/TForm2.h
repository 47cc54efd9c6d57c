#pragma once
// The service terminal: commands to the base station typed by hand.

#include "ui/ComboPortList.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>

namespace terminal {

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* CBComUnit1;
    // The ports a scan found; the base connection takes its candidates from here too.
    ui::ComboPortList ComPorts;
};

} // namespace terminal
