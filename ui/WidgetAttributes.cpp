/*
 * Answers questions about a control by attribute name: ReadAttribute looks the name up in a
 * constant table and calls the reader beside it. Each reader tries casts to the kinds of object it
 * understands and returns the value as text, or nullopt when none fits. An unknown name and an
 * unsuitable control therefore give the same result. The readers only look at the control and keep
 * no state between calls. A new attribute needs a reader and a table entry, after which
 * AttributeNames lists it too.
 */
#include "ui/WidgetAttributes.h"

#include "ui/PictureButton.h"
#include "ui/StringGrid.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace ui {

namespace {

QString Flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A caption as it reads: without the mnemonic marker ("&Файл" reads "Файл", "&&" reads "&").
QString WithoutMnemonic(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The increment steps over the marker, and whatever follows is copied as it is, even
        // another marker. "A&&B&" gives "A&B": the second of the pair is kept, and a marker at the
        // very end is dropped.
        if (caption[i] == QLatin1Char('&') && ++i == caption.size())
            break;
        text += caption[i];
    }
    return text;
}

// Action captions alone lose their mnemonic marker; buttons, labels and group boxes return the
// text as stored, so an expected value has to include the "&" there.
std::optional<QString> TextOf(const QObject* target) {
    if (auto* action = qobject_cast<const QAction*>(target))
        return WithoutMnemonic(action->text());
    auto* widget = qobject_cast<const QWidget*>(target);
    if (!widget)
        return std::nullopt;
    // Tested before the widget's kind, so anything shown as a window of its own answers with its
    // title, even if it is also a label or an edit.
    if (widget->isWindow())
        return widget->windowTitle();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        // A password edit shows one masking character per character typed, never the text.
        if (edit->echoMode() != QLineEdit::Normal)
            return QString(edit->text().size(), QLatin1Char('*'));
        return edit->text();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (auto* rich = qobject_cast<const QTextEdit*>(widget))
        return rich->toPlainText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->toPlainText();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    return std::nullopt;
}

// Something that cannot be checked gives nullopt rather than "false", which keeps "not checked"
// apart from "has no such state".
std::optional<QString> CheckedOf(const QObject* target) {
    if (auto* action = qobject_cast<const QAction*>(target); action && action->isCheckable())
        return Flag(action->isChecked());
    if (auto* button = qobject_cast<const QAbstractButton*>(target);
        button && button->isCheckable())
        return Flag(button->isChecked());
    return std::nullopt;
}

// A tool button counts as down while it is held pressed, and also while it is latched by being
// checked. Other buttons do not have this attribute.
std::optional<QString> DownOf(const QObject* target) {
    if (auto* button = qobject_cast<const QToolButton*>(target))
        return Flag(button->isDown() || (button->isCheckable() && button->isChecked()));
    return std::nullopt;
}

// For a timer this tells whether it is running. A widget also reads "false" when a parent of it is
// disabled, since Qt passes that state down.
std::optional<QString> EnabledOf(const QObject* target) {
    if (auto* timer = qobject_cast<const QTimer*>(target))
        return Flag(timer->isActive());
    if (auto* action = qobject_cast<const QAction*>(target))
        return Flag(action->isEnabled());
    if (auto* widget = qobject_cast<const QWidget*>(target))
        return Flag(widget->isEnabled());
    return std::nullopt;
}

// For a control, the state of its window is left out but that of the parents in between counts: an
// unhidden control in a hidden window reads "true", while one inside a hidden panel reads "false".
// A window reads "true" only once it is shown.
std::optional<QString> VisibleOf(const QObject* target) {
    if (auto* action = qobject_cast<const QAction*>(target))
        return Flag(action->isVisible());
    auto* widget = qobject_cast<const QWidget*>(target);
    if (!widget)
        return std::nullopt;
    // A control counts as visible when it would show with its window.
    return Flag(widget->isWindow() ? widget->isVisible() : widget->isVisibleTo(widget->window()));
}

// Sliders and progress bars give their value, a window its place on the screen as "x,y", for
// example "120,80". Other controls have no position here.
std::optional<QString> PositionOf(const QObject* target) {
    if (auto* slider = qobject_cast<const QAbstractSlider*>(target))
        return QString::number(slider->value());
    if (auto* bar = qobject_cast<const QProgressBar*>(target))
        return QString::number(bar->value());
    if (auto* widget = qobject_cast<const QWidget*>(target); widget && widget->isWindow())
        return QStringLiteral("%1,%2").arg(widget->x()).arg(widget->y());
    return std::nullopt;
}

// Counted from 0; Qt gives -1 when nothing is chosen, and that is returned as it is.
std::optional<QString> IndexOf(const QObject* target) {
    if (auto* combo = qobject_cast<const QComboBox*>(target))
        return QString::number(combo->currentIndex());
    if (auto* list = qobject_cast<const QListWidget*>(target))
        return QString::number(list->currentRow());
    return std::nullopt;
}

std::optional<QString> CountOf(const QObject* target) {
    // The header row is included, so a grid with 3 data rows reads "4".
    if (auto* grid = qobject_cast<const StringGrid*>(target))
        return QString::number(grid->RowCount());
    if (auto* combo = qobject_cast<const QComboBox*>(target))
        return QString::number(combo->count());
    if (auto* list = qobject_cast<const QListWidget*>(target))
        return QString::number(list->count());
    return std::nullopt;
}

// The font colour of an edit: "black" (also for the theme's text colour, which stands for the
// designed black), "red", or #rrggbb for any other.
std::optional<QString> ColourOf(const QObject* target) {
    auto* edit = qobject_cast<const QLineEdit*>(target);
    if (!edit)
        return std::nullopt;
    const QColor colour = edit->palette().color(QPalette::Text);
    // The theme's own text colour is compared as well, so an edit left at its default reads
    // "black" even where a dark theme draws light text. This comes before the test for red and
    // would win if the theme's colour were red.
    if (colour == QColor(Qt::black) || colour == QApplication::palette(edit).color(QPalette::Text))
        return QStringLiteral("black");
    if (colour == QColor(Qt::red))
        return QStringLiteral("red");
    return colour.name();
}

std::optional<QString> PictureOf(const QObject* target) {
    if (auto* button = qobject_cast<const PictureButton*>(target))
        return LedPictureName(button->Picture());
    return std::nullopt;
}

// The items of a list, one per line.
std::optional<QString> ItemsOf(const QObject* target) {
    // An empty list gives an empty text, not nullopt, so it can be told from a control that holds
    // no items.
    if (auto* combo = qobject_cast<const QComboBox*>(target)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items.join(QLatin1Char('\n'));
    }
    if (auto* list = qobject_cast<const QListWidget*>(target)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items.join(QLatin1Char('\n'));
    }
    return std::nullopt;
}

// Every row of a string grid, the header first: cells separated by TAB, rows by line feeds.
std::optional<QString> CellsOf(const QObject* target) {
    if (auto* grid = qobject_cast<const StringGrid*>(target))
        return grid->AllText();
    return std::nullopt;
}

// Each attribute a scenario can read, in the order they are listed.
struct Attribute {
    QLatin1String name;
    // A plain function pointer, which lets the table below be a compile-time constant.
    std::optional<QString> (*read)(const QObject* target);
};

// Names must be unique, because the lookup stops at the first match.
constexpr Attribute kAttributes[] = {
    {QLatin1String("text"), TextOf},       {QLatin1String("checked"), CheckedOf},
    {QLatin1String("down"), DownOf},       {QLatin1String("enabled"), EnabledOf},
    {QLatin1String("visible"), VisibleOf}, {QLatin1String("position"), PositionOf},
    {QLatin1String("index"), IndexOf},     {QLatin1String("count"), CountOf},
    {QLatin1String("picture"), PictureOf}, {QLatin1String("colour"), ColourOf},
    {QLatin1String("items"), ItemsOf},     {QLatin1String("cells"), CellsOf},
};

} // namespace

const QStringList& AttributeNames() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QStringList names = [] {
        QStringList list;
        for (const Attribute& attribute : kAttributes)
            list.append(attribute.name);
        return list;
    }();
    return names;
}

std::optional<QString> ReadAttribute(const QObject* target, const QString& attribute) {
    // The name has to match exactly, including case: "Text" finds nothing. A null target fails the
    // casts in every reader and so gives nullopt.
    for (const Attribute& known : kAttributes)
        if (attribute == known.name)
            return known.read(target);
    return std::nullopt;
}

} // namespace ui
