#pragma once
// The command post's window: one row per link, sorted by name, red when the link's console is
// off line or reports an error; read-only. The rows follow the broker's messages and the time
// since each link was last heard is brought up to date every second.

#include "postwindow/LinkBoard.h"

#include "ui/StatusPanels.h"
#include "ui/StringGrid.h"

#include <QMainWindow>
#include <QTimer>

namespace postwindow {

class TPostWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TPostWindow(QWidget* parent = nullptr);

    void Feed(const QByteArray& topic, const QByteArray& payload);
    void ShowBroker(const QString& broker, bool connected, const QString& reason);

    ui::StringGrid* Links;
    ui::StatusPanels* StatusBar1; // 0: the broker, 1: how many links are red
    QTimer* Refresh;

private:
    void ShowRows();

    LinkBoard board_;
};

} // namespace postwindow
