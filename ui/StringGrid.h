#pragma once
// A string grid addressed the way the windows describe it: row 0 is the header row, the data
// rows follow from 1, and a number of leading columns may be fixed (shown, never edited or
// selected). Cells hold text. The cell being typed into follows the typing at once, so a key
// or exit handler always reads what the operator sees. The grid reports the cell the operator
// moves to (SelectCell), every key (KeyDown) and the focus leaving the grid and its in-place
// editor (Exited); a right click opens its pop-up menu.

#include <QMenu>
#include <QTableWidget>

namespace ui {

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(const QString& name, int columns, int fixedColumns, QWidget* parent = nullptr);

    // Rows including the header row; at least 1.
    int RowCount() const { return rowCount() + 1; }
    void SetRowCount(int rows);
    int FixedColumns() const { return fixedColumns_; }

    // Row 0 is the header. Cells outside the grid read as empty and are not written.
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    void ClearRow(int row);
    // Removes data row `row` (1 .. used) of the `used` rows in use: the rows below move up in
    // the columns that are not fixed (fixed columns, such as row numbers, keep their texts),
    // row `used` is cleared and the grid is cut to the rows left in use and one empty row.
    void RemoveRow(int row, int used);

    // The current row (1 .. RowCount() − 1), 0 when no cell is current.
    int Row() const { return currentRow() + 1; }

    // What the operator does when typing into a cell: the cell becomes current, then holds
    // text.
    void TypeIntoCell(int row, int column, const QString& text);

    void SetPopupMenu(QMenu* menu) { popup_ = menu; }
    QMenu* PopupMenu() const { return popup_; }

    // Every row, the header first: cells separated by TAB, rows by line feeds.
    QString AllText() const;

signals:
    void SelectCell(int row, int column);
    void KeyDown(int key);
    void Exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool Contains(const QWidget* widget) const;
    QTableWidgetItem* NewItem(int column) const;
    // Ends an edit in progress, keeping its text in the cell.
    void CloseOpenEditor();

    const int fixedColumns_;
    QMenu* popup_ = nullptr;
};

} // namespace ui
