/*
 * Maps a grid whose row 0 is the header onto a table widget that counts data rows alone, so grid
 * row r is table row r - 1. The delegate commits the in-place editor's text as it is typed, and
 * the grid asks it for the open editor when an edit has to end before rows are cut or Enter is
 * reported. Leaving the grid is noticed in two places: focusOutEvent covers the grid itself, and
 * the application's focusChanged signal covers widgets inside it.
 */
#include "ui/StringGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

namespace ui {

namespace {

// Writes the editor's text into its cell at every keystroke, and remembers the open editor so
// that the grid can end the edit before a key handler rearranges the rows.
class LiveDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* self = const_cast<LiveDelegate*>(this);
        // textEdited fires for typing but not for setText, so loading the cell's text into the
        // editor commits nothing. The cast above is needed because createEditor is const while
        // emitting a signal is not.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            connect(line, &QLineEdit::textEdited, self,
                    [self, line] { emit self->commitData(line); });
        self->editor_ = editor;
        return editor;
    }

    QWidget* OpenEditor() const { return editor_; }

private:
    // Becomes null by itself when the view deletes the editor, so OpenEditor never returns a
    // dangling pointer.
    QPointer<QWidget> editor_;
};

} // namespace

StringGrid::StringGrid(const QString& name, int columns, int fixedColumns, QWidget* parent)
    : QTableWidget(parent), fixedColumns_(fixedColumns) {
    setObjectName(name);
    setColumnCount(columns);
    setRowCount(0);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Cell and SetCell dereference the header items without a check, so each column must have one
    // from the start.
    for (int c = 0; c < columns; ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setItemDelegate(new LiveDelegate(this));

    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // The table reports row -1 when no cell is current any more; that is not passed on.
        if (row >= 0)
            emit SelectCell(row + 1, column);
    });
    // The in-place editor losing the focus to something outside the grid ends the grid's
    // turn too (the editor has committed its text by then).
    // Another window or a pop-up taking the focus is not leaving the grid.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // A loss by the grid itself is left to focusOutEvent, or it would be reported twice. A
        // null now means no widget of the application has the focus, which is not an exit.
        if (old && old != this && Contains(old) && now && !Contains(now) &&
            now->window() == window())
            emit Exited();
    });
}

bool StringGrid::Contains(const QWidget* widget) const {
    return widget == this || isAncestorOf(widget);
}

QTableWidgetItem* StringGrid::NewItem(int column) const {
    auto* item = new QTableWidgetItem(QString());
    if (column < fixedColumns_) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
    return item;
}

void StringGrid::SetRowCount(int rows) {
    const int before = rowCount();
    // The argument counts the header: SetRowCount(5) leaves 4 table rows, and 0 or less leaves
    // none, so RowCount() is then 1.
    const int after = std::max(rows, 1) - 1;
    // An edit is ended before rows are cut, so that its text is stored while its cell still
    // exists.
    if (after < before && state() == QAbstractItemView::EditingState)
        CloseOpenEditor();
    setRowCount(after);
    for (int r = before; r < after; ++r)
        for (int c = 0; c < columnCount(); ++c)
            setItem(r, c, NewItem(c));
}

QString StringGrid::Cell(int row, int column) const {
    if (column < 0 || column >= columnCount())
        return {};
    if (row == 0)
        return horizontalHeaderItem(column)->text();
    // A negative row or one past the end makes item() return null, which reads as empty just like
    // a cell without an item.
    const QTableWidgetItem* cell = item(row - 1, column);
    return cell ? cell->text() : QString();
}

void StringGrid::SetCell(int row, int column, const QString& text) {
    if (column < 0 || column >= columnCount() || row < 0 || row >= RowCount())
        return;
    if (row == 0) {
        horizontalHeaderItem(column)->setText(text);
        return;
    }
    QTableWidgetItem* cell = item(row - 1, column);
    if (!cell) {
        cell = NewItem(column);
        setItem(row - 1, column, cell);
    }
    cell->setText(text);
}

void StringGrid::ClearRow(int row) {
    for (int c = 0; c < columnCount(); ++c)
        SetCell(row, c, QString());
}

// Copies from the top down, so each row is read before it is overwritten. With row 2 and used 4,
// rows 3 and 4 move to 2 and 3, row 4 is cleared in its fixed columns too, and SetRowCount(5)
// keeps it as the empty row.
void StringGrid::RemoveRow(int row, int used) {
    for (int r = row; r < used; ++r)
        for (int c = fixedColumns_; c < columnCount(); ++c)
            SetCell(r, c, Cell(r + 1, c));
    ClearRow(used);
    SetRowCount(used + 1);
}

void StringGrid::TypeIntoCell(int row, int column, const QString& text) {
    // Making the cell current first lets SelectCell handlers run before the text changes. Row 0
    // cannot become current, but its header text is still written.
    if (row >= 1 && row < RowCount())
        setCurrentCell(row - 1, column);
    SetCell(row, column, text);
}

QString StringGrid::AllText() const {
    QStringList rows;
    for (int r = 0; r < RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c)
            cells << Cell(r, c);
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows.join(QLatin1Char('\n'));
}

void StringGrid::CloseOpenEditor() {
    // The cast relies on the constructor having installed a LiveDelegate; setting another delegate
    // on the grid would break it.
    QWidget* editor = static_cast<LiveDelegate*>(itemDelegate())->OpenEditor();
    if (!editor)
        return;
    // The text is committed before closing, and NoHint keeps the view from opening an editor in a
    // neighbouring cell.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    // Enter typed in the in-place editor reaches the grid too; the edit ends first so that
    // the handler may rearrange the rows freely.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() == QAbstractItemView::EditingState)
        CloseOpenEditor();
    // Handlers run before the table acts on the key, so for an arrow key they still see the cell
    // being left.
    emit KeyDown(event->key());
    QTableWidget::keyPressEvent(event);
}

void StringGrid::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // Moving into the grid's own in-place editor is not leaving the grid.
    const QWidget* now = QApplication::focusWidget();
    if (now && now != this && Contains(now))
        return;
    emit Exited();
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (!popup_) {
        QTableWidget::contextMenuEvent(event);
        return;
    }
    popup_->exec(event->globalPos());
}

} // namespace ui
