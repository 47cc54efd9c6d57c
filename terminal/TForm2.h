#pragma once
// The service terminal: commands to the base station typed by hand. In the command box Enter
// sends, and Up and Down walk the commands sent in this and earlier runs (while there are none,
// they move through the box's entries).

#include "terminal/CommandHistory.h"
#include "terminal/ServiceTerminal.h"

#include "ui/ComboPortList.h"
#include "ui/SpeedButton.h"

#include "console/Console.h"

#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace terminal {

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(orv::Console& console, QWidget* parent = nullptr);

    // The entries of the command box, in order.
    static const QStringList& CommandEntries();

    QLabel* Label1;
    QComboBox* CBComUnit1;
    // The ports a scan found; the base connection takes its candidates from here too.
    ui::ComboPortList ComPorts;
    ui::SpeedButton* SBConnectUnit1;
    ui::SpeedButton* SBScanUnit1;
    ui::SpeedButton* SBDisconnectUnit1;
    QLabel* Label4;
    QComboBox* CBCommandUnit1;
    ui::SpeedButton* SBSendUnit1;

public slots:
    void SBConnectUnit1Click();
    void SBScanUnit1Click();
    void SBDisconnectUnit1Click();
    void SBSendUnit1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    orv::Console& console_;
    ServiceTerminal terminal_;
    CommandHistory history_;
};

} // namespace terminal
