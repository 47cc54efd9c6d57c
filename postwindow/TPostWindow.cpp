/*
 * Shows the LinkBoard's rows in a grid and counts the alarms in the status bar. A message that
 * changes the board redraws the whole grid at once, and a one-second timer redraws it in between
 * so that the ages keep growing. ShowRows rereads the board each time and keeps no row state of
 * its own.
 */
#include "postwindow/TPostWindow.h"

#include <QDateTime>
#include <QHeaderView>

namespace postwindow {

namespace {

const QColor kAlarm(255, 170, 170);

} // namespace

TPostWindow::TPostWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TPostWindow"));
    setWindowTitle(QStringLiteral("Orvenna_Desk: командний пункт"));
    const QStringList titles = ColumnTitles();
    Links = new ui::StringGrid(QStringLiteral("Links"), static_cast<int>(titles.size()), 0, this);
    Links->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Links->setSelectionMode(QAbstractItemView::NoSelection);
    Links->setHorizontalHeaderLabels(titles);
    Links->horizontalHeader()->setStretchLastSection(true);
    // One row for the titles; ShowRows adds the links below it.
    Links->SetRowCount(1);
    setCentralWidget(Links);
    StatusBar1 = new ui::StatusPanels(QStringLiteral("StatusBar1"), {420, 200}, this);
    setStatusBar(StatusBar1);
    Refresh = new QTimer(this);
    Refresh->setObjectName(QStringLiteral("Refresh"));
    Refresh->setInterval(1000);
    connect(Refresh, &QTimer::timeout, this, [this] { ShowRows(); });
    Refresh->start();
    resize(1000, 300);
    // Comes last because it writes to both Links and StatusBar1.
    ShowRows();
}

void TPostWindow::Feed(const QByteArray& topic, const QByteArray& payload) {
    if (board_.Feed(topic, payload, QDateTime::currentMSecsSinceEpoch()))
        ShowRows();
}

void TPostWindow::ShowBroker(const QString& broker, bool connected, const QString& reason) {
    QString text = connected ? QStringLiteral("Брокер %1: з'єднано").arg(broker)
                             : QStringLiteral("Брокер %1: немає з'єднання").arg(broker);
    if (!reason.isEmpty())
        text += QStringLiteral(" (") + reason + QLatin1Char(')');
    // Panel 0 belongs to the broker's status and panel 1 to ShowRows, so neither overwrites the
    // other.
    StatusBar1->SetPanelText(0, text);
}

void TPostWindow::ShowRows() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const std::vector<LinkRow> rows = board_.Rows();
    const QStringList titles = ColumnTitles();
    // Sized before any cell is set, and shrunk again when a link was removed: three links need
    // four rows.
    Links->SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int column = 0; column < titles.size(); ++column)
        Links->SetCell(0, column, titles[column]);
    int alarms = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const LinkRow& row = rows[static_cast<size_t>(r)];
        const QStringList texts = RowTexts(row, now);
        alarms += row.Alarm() ? 1 : 0;
        for (int column = 0; column < texts.size(); ++column) {
            Links->SetCell(r + 1, column, texts[column]);
            // The brush is reset for calm rows too, since sorting or a removal can put another
            // link where a red row stood.
            if (QTableWidgetItem* item = Links->item(r, column))
                item->setBackground(row.Alarm() ? QBrush(kAlarm) : QBrush());
        }
    }
    // The count covers rows, not causes: a link that is both off line and lost counts once.
    StatusBar1->SetPanelText(1, alarms == 0 ? QStringLiteral("Тривог немає")
                                            : QStringLiteral("Червоних рядків: %1").arg(alarms));
}

} // namespace postwindow
