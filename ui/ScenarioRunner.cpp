#include "ui/ScenarioRunner.h"

#include "ui/StringGrid.h"
#include "ui/WidgetAttributes.h"

#include "link/LinkWorker.h"
#include "protocol/PasswordMask.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace ui {

namespace {

// The flag keeps a real 0 apart from a failed conversion: "0" gives 0, while "", "12x" or a number
// too big for int gives nullopt.
std::optional<int> ToInt(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// What an operator could not do is skipped, not an error: the scenario goes on as the
// operator's click on a greyed-out control would.
bool Operable(QObject* target, const char* action) {
    // An object that is no widget, such as a timer, passes. isEnabled() is also false for a
    // control whose parent is disabled, so a greyed-out group blocks what is in it.
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget || widget->isEnabled())
        return true;
    std::fprintf(stderr, "note: %s on disabled %s ignored\n", action,
                 qPrintable(target->objectName()));
    return false;
}

// One key press as Qt's key events carry it: the key code and, apart from it, the text typed,
// which is empty for keys that type nothing.
struct KeyStroke {
    int key;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// A key without modifiers: a name ("enter", "up", "f5") or one character.
std::optional<KeyStroke> ParsePlainKey(const QString& name) {
    struct Named {
        const char* name;
        Qt::Key key;
        const char* text;
    };
    static const Named named[] = {
        {"enter", Qt::Key_Return, "\r"},    {"return", Qt::Key_Return, "\r"},
        {"escape", Qt::Key_Escape, "\x1b"}, {"backspace", Qt::Key_Backspace, "\b"},
        {"tab", Qt::Key_Tab, "\t"},         {"space", Qt::Key_Space, " "},
        {"delete", Qt::Key_Delete, ""},     {"up", Qt::Key_Up, ""},
        {"down", Qt::Key_Down, ""},         {"left", Qt::Key_Left, ""},
        {"right", Qt::Key_Right, ""},       {"home", Qt::Key_Home, ""},
        {"end", Qt::Key_End, ""},           {"pageup", Qt::Key_PageUp, ""},
        {"pagedown", Qt::Key_PageDown, ""}, {"insert", Qt::Key_Insert, ""},
    };
    const QString lower = name.toLower();
    for (const Named& n : named) {
        if (lower == QLatin1String(n.name))
            return KeyStroke{n.key, QString::fromLatin1(n.text)};
    }
    static const QRegularExpression function(QStringLiteral("^f([1-9]|1[0-2])$"));
    // Qt's function key codes follow one another, so "f5" gives Key_F1 + 5 - 1 = Key_F5. The
    // pattern stops at 12: "f13" falls through to the length test and is refused.
    if (const QRegularExpressionMatch match = function.match(lower); match.hasMatch())
        return KeyStroke{Qt::Key_F1 + match.captured(1).toInt() - 1, QString()};
    if (name.size() != 1)
        return std::nullopt;
    // The text keeps the case as written while the key code does not: "b" gives key 0x42 with text
    // "b". A letter beyond ASCII gets Key_unknown here; ParseKey replaces that when modifiers are
    // given.
    const QChar c = name.at(0);
    // Qt's key codes of printable ASCII characters are their upper-case codes.
    const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown);
    return KeyStroke{key, name};
}

// "ctrl+b", "ctrl+shift+r", "alt+н": modifiers joined to the key by "+".
std::optional<KeyStroke> ParseKey(const QString& name) {
    QStringList parts = name.split(QLatin1Char('+'));
    if (name.endsWith(QLatin1String("++"))) { // the "+" key itself: "ctrl++"
        // "ctrl++" splits into "ctrl", "" and "". Dropping one empty part and making the other "+"
        // leaves "ctrl" and "+", as for any other key.
        parts.removeLast();
        parts.last() = QStringLiteral("+");
    }
    // A lone "+" splits into two empty parts, so the count does not show it to be a plain key and
    // it is compared by name.
    if (parts.size() == 1 || name == QLatin1String("+"))
        return ParsePlainKey(name);
    Qt::KeyboardModifiers modifiers;
    // The last part is the key and those before it are modifiers, in any order and case. One
    // unknown modifier refuses the whole stroke, so a misspelling is reported instead of sending a
    // different key.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString modifier = parts[i].toLower();
        if (modifier == QLatin1String("ctrl") || modifier == QLatin1String("control"))
            modifiers |= Qt::ControlModifier;
        else if (modifier == QLatin1String("shift"))
            modifiers |= Qt::ShiftModifier;
        else if (modifier == QLatin1String("alt"))
            modifiers |= Qt::AltModifier;
        else if (modifier == QLatin1String("meta"))
            modifiers |= Qt::MetaModifier;
        else
            return std::nullopt;
    }
    // "ctrl+" leaves an empty last part, which ParsePlainKey refuses. A named key keeps its code
    // and text from the table, so "shift+enter" still carries "\r".
    std::optional<KeyStroke> stroke = ParsePlainKey(parts.last());
    if (!stroke)
        return std::nullopt;
    stroke->modifiers = modifiers;
    if (parts.last().size() == 1) {
        // A letter of any alphabet is its upper-case code, as a keyboard's shortcuts and menu
        // letters (Alt+Ф) know it; Ctrl and Alt type no text.
        const QChar c = parts.last().at(0);
        // For "alt+н" this puts U+041D, the capital letter, in place of Key_unknown. "shift+b"
        // ends up as key 0x42 with text "B", "ctrl+b" as the same key with no text.
        stroke->key = c.toUpper().unicode();
        stroke->text = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)
                           ? QString()
                           : (modifiers & Qt::ShiftModifier ? QString(c.toUpper()) : QString(c));
    }
    return stroke;
}

// What kind of control an object is, in one word, for "controls".
QString Kind(const QObject* object) {
    struct Kind {
        const char* className;
        const char* word;
    };
    // Most particular first.
    static const Kind kinds[] = {
        {"QCheckBox", "checkbox"},       {"QRadioButton", "radio"},
        {"QAbstractButton", "button"},   {"QLineEdit", "edit"},
        {"QComboBox", "combobox"},       {"QListWidget", "listbox"},
        {"QTableWidget", "grid"},        {"QProgressBar", "progress"},
        {"QAbstractSlider", "trackbar"}, {"QLabel", "label"},
        {"QStatusBar", "statusbar"},     {"QGroupBox", "group"},
        {"QMenuBar", "menubar"},         {"QMenu", "menu"},
        {"QTextEdit", "memo"},           {"QPlainTextEdit", "memo"},
        {"QAction", "menuitem"},         {"QTimer", "timer"},
    };
    // inherits() is also true for base classes and the first match wins: a QCheckBox is a
    // QAbstractButton too and would read "button" if that row came first. Subclasses need no row
    // of their own; a PictureButton is found as "button".
    for (const Kind& kind : kinds) {
        if (object->inherits(kind.className))
            return QString::fromLatin1(kind.word);
    }
    return object->isWidgetType() ? QStringLiteral("widget") : QStringLiteral("object");
}

// The named controls of a window, by their scenario names ("TForm5.LabEdSKP"; bare in the main
// window), sorted. Qt's own inner parts (qt_*) are left out.
QList<QPair<QString, QObject*>> NamedControls(QWidget* window, bool main) {
    QList<QPair<QString, QObject*>> controls;
    const QString prefix = main ? QString() : window->objectName() + QLatin1Char('.');
    QList<QObject*> objects;
    // findChildren searches the whole tree below the window, so controls nested in groups and
    // panels are included. Actions and timers are not widgets and need searches of their own.
    for (QWidget* widget : window->findChildren<QWidget*>())
        objects << widget;
    for (QAction* action : window->findChildren<QAction*>())
        objects << action;
    for (QTimer* timer : window->findChildren<QTimer*>())
        objects << timer;
    for (QObject* object : objects) {
        const QString name = object->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
            continue; // a window of its own (a pop-up menu is reached through its items)
        controls.append({prefix + name, object});
    }
    // unique() drops only neighbours that are equal, so the sort has to come first; each name is
    // then listed once.
    std::sort(controls.begin(), controls.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    controls.erase(std::unique(controls.begin(), controls.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   controls.end());
    return controls;
}

// Edits needed to turn a into b, letters compared without case.
int Distance(const QString& a, const QString& b) {
    // Edit distance with one row kept instead of a full table. Before round i, row[j] is the
    // distance between the first i - 1 letters of a and the first j letters of b; at the start
    // that is j, the letters to insert. An empty a therefore gives b's length. "edit1" against
    // "Edit1" gives 0, and "Edti1" against "Edit1" gives 2, as two swapped letters count as two
    // replacements.
    std::vector<int> row(static_cast<size_t>(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // row[j] is about to be overwritten, but the next column needs its old value as its
            // diagonal, so it is saved first. The three choices below are dropping a letter of a,
            // inserting one of b, and replacing one, which costs nothing when the letters match.
            const int above = row[static_cast<size_t>(j)];
            const bool same = a.at(i - 1).toLower() == b.at(j - 1).toLower();
            row[static_cast<size_t>(j)] = std::min(
                {above + 1, row[static_cast<size_t>(j - 1)] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

} // namespace

// The given printer is wrapped so that the runner's own lines also go to Printed, and the observer
// brings in the lines of the boxes. Both thus stand in printed_ in the order they appeared. Both
// lambdas hold this, so the runner must stay at one address while it lives.
ScenarioRunner::ScenarioRunner(std::vector<QWidget*> windows, const orv::ExchangeLog& log,
                               RecordingDialogs& dialogs, RecordingDialogs::Printer print)
    : windows_(std::move(windows)), log_(log), dialogs_(dialogs),
      print_([this, print = std::move(print)](const QString& line) {
          print(line);
          Printed(line);
      }) {
    dialogs_.Observe([this](const QString& line) { Printed(line); });
}

ScenarioRunner::~ScenarioRunner() {
    // The observer calls into this object, while dialogs_ is only referenced and can live longer.
    // Without this, a box after the runner's end would call a destroyed runner.
    dialogs_.Observe({});
}

void ScenarioRunner::Printed(const QString& line) {
    // As the console prints it: a password never reaches the output, nor an expectation.
    printed_ << orv::MaskPasswords(line);
}

int ScenarioRunner::RunFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // An unreadable file gives the same exit code as a bad line; the text in failure_ tells
        // them apart.
        failure_ = QStringLiteral("cannot read the scenario ") + path;
        return kExitBadLine;
    }
    return RunText(QString::fromUtf8(file.readAll()));
}

int ScenarioRunner::RunText(const QString& script) {
    // Only the unmet list starts afresh. printed_ and matchedUpTo_ carry over, so a second script
    // run on the same runner looks for its expected lines after those the first one matched.
    unmet_.clear();
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Blank lines and comments are skipped but still counted by i, so reported numbers are
        // those of the script itself.
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        lineNumber_ = i + 1;
        // Each line begins, and ends, once the device links' jobs have ended: what a click set
        // going on a link's thread has been done and shown before the next line looks.
        orv::WaitForJobs();
        // The trim also takes blanks off the end of the last argument, so a text value cannot end
        // in blanks.
        const QString why = RunLine(line.trimmed());
        orv::WaitForJobs();
        // A line that cannot be carried out ends the run at once and takes precedence over
        // expectations missed before it: those decide the exit code only if the script gets to its
        // end.
        if (!why.isEmpty()) {
            failure_ = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            return kExitBadLine;
        }
    }
    if (!unmet_.isEmpty()) {
        failure_ = QStringLiteral("%1 expected line(s) not met").arg(unmet_.size());
        return kExitUnmet;
    }
    return kExitOk;
}

// Looks for a name in a fixed order: the known windows, other top-level windows, "Window.Control"
// in a secondary window, then the main window's controls. Where names are shared, a widget is
// preferred to an action and an action to a timer. Returns null when nothing fits and also when
// there are no windows, so code that holds a found target may use windows_.front().
QObject* ScenarioRunner::Find(const QString& name) const {
    if (windows_.empty() || name.isEmpty())
        return nullptr;
    for (QWidget* window : windows_) {
        if (window->objectName() == name)
            return window;
    }
    // A window made later, when the operator first opens it (the telemetry plot).
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isWindow() && !name.contains(QLatin1Char('.')) && window->objectName() == name)
            return window;
    }
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString windowName = name.left(dot);
        // Starts at 1 because the main window's controls go by their bare names. Once the window
        // is known the search ends there, even with null: a misspelt "TForm5.X" must not end up on
        // a control of the main window.
        for (size_t i = 1; i < windows_.size(); ++i) {
            if (windows_[i]->objectName() == windowName) {
                const QString rest = name.mid(dot + 1);
                if (QWidget* widget = windows_[i]->findChild<QWidget*>(rest))
                    return widget;
                if (QAction* action = windows_[i]->findChild<QAction*>(rest))
                    return action;
                return windows_[i]->findChild<QTimer*>(rest);
            }
        }
    }
    QWidget* main = windows_.front();
    if (QWidget* widget = main->findChild<QWidget*>(name))
        return widget;
    if (QAction* action = main->findChild<QAction*>(name))
        return action;
    return main->findChild<QTimer*>(name);
}

QString ScenarioRunner::RunLine(const QString& line) {
    // Just one blank after the name is taken as the separator and the rest stays as written. "text
    // Ed  a b", with two blanks, gives verb "text", name "Ed" and rest " a b", so a value may
    // begin with blanks.
    static const QRegularExpression shape(QStringLiteral("^(\\S+)(?:\\s+(\\S+))?(?:\\s(.*))?$"));
    const QRegularExpressionMatch match = shape.match(line);
    if (!match.hasMatch())
        return QStringLiteral("cannot read \"%1\"").arg(line);
    const QString verb = match.captured(1);
    const QString name = match.captured(2);
    const QString rest = match.captured(3);

    if (verb == QLatin1String("log")) {
        if (!name.isEmpty())
            return QStringLiteral("log takes nothing");
        PrintLog();
        return {};
    }
    if (verb == QLatin1String("answer")) {
        if (name == QLatin1String("yes") || name == QLatin1String("no")) {
            if (!rest.trimmed().isEmpty())
                return QStringLiteral("answer takes yes or no only");
            dialogs_.QueueAnswer(name == QLatin1String("yes"));
            return {};
        }
        return QStringLiteral("answer must be yes or no");
    }
    // Expect needs the line unsplit: "log: a b" would otherwise come apart into a name "log:" and
    // a rest "a b".
    if (verb == QLatin1String("expect"))
        return Expect(line.mid(verb.size()).trimmed());
    if (verb == QLatin1String("wait")) {
        const std::optional<int> ms = ToInt(name);
        if (!ms || *ms < 0 || !rest.trimmed().isEmpty())
            return QStringLiteral("wait needs a number of milliseconds");
        // Time passes as it does for an operator who waits: not a device operation's pause.
        QEventLoop loop;
        // The timer has to be set before exec(), which returns only when quit() is called. Until
        // then the loop handles timers, painting and window events. A wait of 0 is accepted, a
        // negative one is not.
        QTimer::singleShot(*ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        return {};
    }

    // Handled before the actions that need a control, since the name may be left out here; an
    // empty one means the main window.
    if (verb == QLatin1String("controls")) {
        if (!rest.trimmed().isEmpty())
            return QStringLiteral("controls takes a window name only");
        return Controls(name);
    }

    static const QStringList withTarget = {QStringLiteral("click"),  QStringLiteral("text"),
                                           QStringLiteral("key"),    QStringLiteral("leave"),
                                           QStringLiteral("select"), QStringLiteral("slide"),
                                           QStringLiteral("cell"),   QStringLiteral("show"),
                                           QStringLiteral("close"),  QStringLiteral("grab")};
    // The verb is checked before the name and the control, so a misspelt action is reported as
    // such and not as a missing control.
    if (!withTarget.contains(verb))
        return QStringLiteral("unknown action \"%1\"").arg(verb);
    if (name.isEmpty())
        return QStringLiteral("%1 needs a control name").arg(verb);
    QObject* target = Find(name);
    if (!target)
        return NoControl(name);

    const bool noArgument = rest.trimmed().isEmpty();
    if (verb == QLatin1String("click"))
        return noArgument ? Click(target) : QStringLiteral("click takes a name only");
    // Text and Cell get the rest untrimmed because blanks at its start belong to the value. "text
    // Ed" with nothing after it has an empty rest and so clears the field.
    if (verb == QLatin1String("text"))
        return Text(target, rest);
    if (verb == QLatin1String("key"))
        return Key(target, rest.trimmed());
    if (verb == QLatin1String("leave"))
        return noArgument ? Leave(target) : QStringLiteral("leave takes a name only");
    if (verb == QLatin1String("select"))
        return Select(target, rest.trimmed());
    if (verb == QLatin1String("slide"))
        return Slide(target, rest.trimmed());
    if (verb == QLatin1String("cell"))
        return Cell(target, rest);
    if (verb == QLatin1String("close"))
        return noArgument ? Close(target) : QStringLiteral("close takes a name only");
    if (verb == QLatin1String("grab"))
        return Grab(target, rest.trimmed());
    // The remaining verb of withTarget is "show". A verb added to that list needs its own branch
    // above, or it would land here.
    return Show(name, target, rest.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

QString ScenarioRunner::Click(QObject* target) {
    if (auto* action = qobject_cast<QAction*>(target)) {
        action->trigger(); // does nothing when disabled, as for the operator
        return {};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        if (Operable(target, "click"))
            button->click(); // toggles latching buttons and check boxes, checks radio buttons
        return {};
    }
    return QStringLiteral("%1 cannot be clicked").arg(target->objectName());
}

QString ScenarioRunner::Text(QObject* target, const QString& value) {
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        // Setting the text by code raises textChanged but not textEdited, and does not finish the
        // edit as Enter or leaving the field would; "key" and "leave" lines are there for that.
        if (Operable(target, "text"))
            edit->setText(value);
        return {};
    }
    // A combo box without an edit field is refused here; its items are chosen with "select".
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->isEditable()) {
        if (Operable(target, "text"))
            combo->setEditText(value);
        return {};
    }
    return QStringLiteral("%1 does not take text").arg(target->objectName());
}

QString ScenarioRunner::Key(QObject* target, const QString& key) {
    const std::optional<KeyStroke> stroke = ParseKey(key);
    if (!stroke)
        return QStringLiteral("unknown key \"%1\"").arg(key);
    // Actions and timers can be found by name too but take no key events. A disabled widget is
    // different: its key is skipped with a note and the run goes on.
    if (!qobject_cast<QWidget*>(target))
        return QStringLiteral("%1 takes no keys").arg(target->objectName());
    if (!Operable(target, "key"))
        return {};
    if (stroke->modifiers != Qt::NoModifier) {
        // Shortcuts and menu letters answer in the active window only: the operator's keys go
        // to the window in front, so the control's window is made the active one first (a
        // window just shown becomes active only once the window system's events are handled,
        // which a scenario does in "wait" lines only).
        QWidget* window = static_cast<QWidget*>(target)->window();
        if (QApplication::activeWindow() != window)
            QApplication::setActiveWindow(window);
    }
    // The events go straight to the target, whichever control has the focus. sendEvent handles
    // them before it returns and does not take ownership, which is why they can live on the stack;
    // postEvent would need them on the heap.
    QKeyEvent press(QEvent::KeyPress, stroke->key, stroke->modifiers, stroke->text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, stroke->key, stroke->modifiers, stroke->text);
    QCoreApplication::sendEvent(target, &release);
    return {};
}

QString ScenarioRunner::Leave(QObject* target) {
    if (!qobject_cast<QWidget*>(target))
        return QStringLiteral("%1 cannot have the focus").arg(target->objectName());
    // Only the event is sent: the focus itself does not move and no other control gets a FocusIn.
    // This runs the control's own focus-out handling without depending on which window is active.
    QFocusEvent event(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(target, &event);
    return {};
}

QString ScenarioRunner::Grab(QObject* target, const QString& file) {
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget)
        return QStringLiteral("grab needs a window or control");
    if (file.isEmpty())
        return QStringLiteral("grab needs a file name");
    // The format is PNG whatever the file name ends in. The name is the whole rest of the line, so
    // it may contain blanks.
    if (!widget->grab().save(file, "PNG"))
        return QStringLiteral("cannot write \"%1\"").arg(file);
    return {};
}

QString ScenarioRunner::Close(QObject* target) {
    auto* window = qobject_cast<QWidget*>(target);
    // The main window is refused, as are controls inside a window. front() is valid here because
    // Find gives no target when there are no windows.
    if (!window || !window->isWindow() || target == windows_.front())
        return QStringLiteral("%1 is not a secondary window").arg(target->objectName());
    window->close(); // as its close button does: the close handler runs, the window hides
    return {};
}

QString ScenarioRunner::Select(QObject* target, const QString& index) {
    const std::optional<int> row = ToInt(index);
    if (!row)
        return QStringLiteral("select needs an item index");
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        // Indexes count from 0: with three items 0 to 2 are accepted and 3 is refused. -1, which
        // Qt takes as "no item" in a combo box, is refused as well.
        if (*row < 0 || *row >= combo->count())
            return QStringLiteral("%1 has no item %2").arg(target->objectName()).arg(*row);
        if (Operable(target, "select")) {
            // setCurrentIndex alone does not raise activated or textActivated, which Qt keeps for
            // a choice made by the user, so they are emitted by hand. The index is set first so
            // that their handlers read the new item. They are raised even if the item was already
            // current, as when an operator picks it again.
            combo->setCurrentIndex(*row);
            emit combo->activated(*row);
            emit combo->textActivated(combo->itemText(*row));
        }
        return {};
    }
    if (auto* list = qobject_cast<QListWidget*>(target)) {
        if (*row < 0 || *row >= list->count())
            return QStringLiteral("%1 has no item %2").arg(target->objectName()).arg(*row);
        if (Operable(target, "select"))
            list->setCurrentRow(*row);
        return {};
    }
    return QStringLiteral("%1 is not a list").arg(target->objectName());
}

QString ScenarioRunner::Slide(QObject* target, const QString& position) {
    auto* slider = qobject_cast<QAbstractSlider*>(target);
    if (!slider)
        return QStringLiteral("%1 is not a track bar").arg(target->objectName());
    const std::optional<int> value = ToInt(position);
    // setValue would quietly pull a value into the range, so the check comes first: on a bar of
    // 0..100 a position of 120 ends the run with "position must be 0..100" and is not set as 100.
    if (!value || *value < slider->minimum() || *value > slider->maximum())
        return QStringLiteral("position must be %1..%2")
            .arg(slider->minimum())
            .arg(slider->maximum());
    if (Operable(target, "slide"))
        slider->setValue(*value);
    return {};
}

QString ScenarioRunner::Cell(QObject* target, const QString& rest) {
    auto* grid = qobject_cast<QTableWidget*>(target);
    if (!grid)
        return QStringLiteral("%1 is not a grid").arg(target->objectName());
    // Row and column are digits only, so a minus sign never gets through. The value begins after
    // one blank and may be missing: "2 3" alone empties the cell.
    static const QRegularExpression shape(QStringLiteral("^\\s*(\\d+)\\s+(\\d+)(?:\\s(.*))?$"));
    const QRegularExpressionMatch match = shape.match(rest);
    if (!match.hasMatch())
        return QStringLiteral("cell needs ROW COL VALUE");
    const int row = match.captured(1).toInt();
    const int column = match.captured(2).toInt();
    // A string grid counts its header as row 0; the operator types into data rows only, and
    // the cell becomes the current one first (its select handler runs).
    auto* strings = qobject_cast<StringGrid*>(target);
    // With RowCount() 5 a string grid takes rows 1 to 4, since row 0 is its header; a plain table
    // with 5 rows takes 0 to 4.
    const int rows = strings ? strings->RowCount() : grid->rowCount();
    const int firstRow = strings ? 1 : 0;
    if (row < firstRow || row >= rows || column >= grid->columnCount())
        return QStringLiteral("%1 has no cell %2,%3")
            .arg(target->objectName())
            .arg(row)
            .arg(column);
    if (!Operable(target, "cell"))
        return {};
    if (strings) {
        strings->TypeIntoCell(row, column, match.captured(3));
        return {};
    }
    // A table cell that was never filled has no item and item() returns null. It gets a new one,
    // which the table then owns.
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(match.captured(3));
    else
        grid->setItem(row, column, new QTableWidgetItem(match.captured(3)));
    return {};
}

QString ScenarioRunner::Show(const QString& name, QObject* target, const QStringList& attributes) {
    // With no attributes named, the known ones are tried in turn and those the control lacks are
    // passed over. A named one that it lacks ends the run instead, after the ones before it have
    // been printed.
    const QStringList& wanted = attributes.isEmpty() ? AttributeNames() : attributes;
    for (const QString& attribute : wanted) {
        if (!AttributeNames().contains(attribute))
            return QStringLiteral("unknown attribute \"%1\"").arg(attribute);
        const std::optional<QString> value = ReadAttribute(target, attribute);
        if (!value) {
            if (attributes.isEmpty())
                continue;
            return QStringLiteral("%1 has no %2").arg(name, attribute);
        }
        print_(name + QLatin1Char('.') + attribute + QLatin1Char('=') + EscapeLine(*value));
    }
    return {};
}

// Checks one of two things: a line already printed, or a control's attribute as it is now. A check
// that does not hold goes to NotMet and returns an empty string; a reason is returned only when
// the expectation cannot be read or its control or attribute is not there.
QString ScenarioRunner::Expect(const QString& expectation) {
    const bool negated = expectation.startsWith(QLatin1Char('!'));
    const QString wanted = negated ? expectation.mid(1).trimmed() : expectation;
    // A line printed so far (by "log", or a box) after what the expectations before this one
    // passed over; blanks at its ends are not compared ("log:" is an empty log line).
    static const QRegularExpression printed(QStringLiteral("^(log|message|error):( |$)"));
    // The colon must be followed by a blank or the end, so a text such as "log:x" is not taken for
    // a printed line and goes on to the attribute form.
    if (printed.match(wanted).hasMatch()) {
        const auto find = [this, &wanted](qsizetype from) {
            for (qsizetype i = from; i < printed_.size(); ++i)
                if (printed_[i].trimmed() == wanted)
                    return i;
            return qsizetype(-1);
        };
        // A negated line must not occur anywhere in what has been printed so far, so the search
        // starts at 0 and not at the mark, and the mark stays where it is.
        if (negated) {
            if (find(0) >= 0)
                NotMet(QStringLiteral("printed, not expected: ") + wanted);
            return {};
        }
        // Expected lines must come in order, though others may stand between them. With "log: a",
        // "log: b", "log: a" printed and the mark at 0, expecting "log: b" finds index 1 and sets
        // the mark to 2; expecting "log: a" then finds index 2, not 0. A miss leaves the mark
        // alone, so later expectations are still searched from there.
        const qsizetype found = find(matchedUpTo_);
        if (found < 0)
            NotMet(QStringLiteral("not printed (after the line the expect before found): ") +
                   wanted);
        else
            matchedUpTo_ = found + 1;
        return {};
    }
    // A control's attribute now, as "show" would print it.
    const qsizetype equals = wanted.indexOf(QLatin1Char('='));
    // Searching back from the first "=" keeps dots in the value and in the window's prefix out of
    // the way: "TForm5.LabEdSKP.text=1.5" gives name "TForm5.LabEdSKP", attribute "text" and value
    // "1.5". Without "=" the result is -1, and an empty name gives 0; both are refused.
    const qsizetype dot = equals < 0 ? -1 : wanted.lastIndexOf(QLatin1Char('.'), equals);
    if (dot <= 0)
        return QStringLiteral("expect needs NAME.ATTR=VALUE, log: TEXT, message: TEXT or "
                              "error: TEXT");
    const QString name = wanted.left(dot);
    const QString attribute = wanted.mid(dot + 1, equals - dot - 1);
    const QString value = wanted.mid(equals + 1);
    if (!AttributeNames().contains(attribute))
        return QStringLiteral("unknown attribute \"%1\"").arg(attribute);
    QObject* target = Find(name);
    if (!target)
        return NoControl(name);
    const std::optional<QString> actual = ReadAttribute(target, attribute);
    if (!actual)
        return QStringLiteral("%1 has no %2").arg(name, attribute);
    // Lines printed before this point (the "show" of the attribute, say) come before the
    // printed lines expected after it.
    matchedUpTo_ = printed_.size();
    const QString shown = EscapeLine(*actual).trimmed();
    // Not met when the texts are equal but negated, or differ and are not. The value must be
    // written in its escaped form with no blank after "=", because the shown text is trimmed and
    // the value's start is not. One arg() call fills in the five texts together, so a "%1" inside
    // a value is not replaced.
    if ((shown == value) == negated)
        NotMet(
            QStringLiteral("%1.%2 is \"%3\", expected %4\"%5\"")
                .arg(name, attribute, shown, negated ? QStringLiteral("not ") : QString(), value));
    return {};
}

// An empty name stands for the main window. A dotted name can only mean a control, and a bare name
// that turns out to be a control gives null too.
QWidget* ScenarioRunner::Window(const QString& name) const {
    if (name.isEmpty())
        return windows_.empty() ? nullptr : windows_.front();
    if (name.contains(QLatin1Char('.')))
        return nullptr;
    auto* window = qobject_cast<QWidget*>(Find(name));
    return window && window->isWindow() ? window : nullptr;
}

// Prints one line for each named control: name, kind and, if it has one, its text. The main
// window's names carry no prefix, in the form Find expects them.
QString ScenarioRunner::Controls(const QString& windowName) {
    QWidget* window = Window(windowName);
    if (!window)
        return QStringLiteral("\"%1\" is not a window").arg(windowName);
    for (const auto& [name, object] : NamedControls(window, window == windows_.front())) {
        QString line = name + QLatin1Char(' ') + Kind(object);
        if (const std::optional<QString> text = ReadAttribute(object, QStringLiteral("text"));
            text && !text->isEmpty())
            line += QLatin1Char(' ') + EscapeLine(*text);
        print_(line);
    }
    return {};
}

QString ScenarioRunner::NoControl(const QString& name) const {
    // The names it could have meant: those of the window it names (or the main window's and
    // the windows'), the closest first, as close as a slip of a few letters.
    QStringList candidates;
    const int dot = name.indexOf(QLatin1Char('.'));
    // A prefix that names a real window narrows the candidates to that window's controls;
    // otherwise the main window's controls and the windows' own names are compared.
    QWidget* window = dot > 0 ? Window(name.left(dot)) : nullptr;
    if (window) {
        for (const auto& control : NamedControls(window, window == windows_.front()))
            candidates << control.first;
    } else if (!windows_.empty()) {
        for (const auto& control : NamedControls(windows_.front(), true))
            candidates << control.first;
        for (QWidget* each : windows_)
            candidates << each->objectName();
    }
    QList<QPair<int, QString>> near;
    // Longer names may be further off: "TForm5.LabEdSKP" has 15 characters and allows 5 edits,
    // while names of up to 8 characters allow 2.
    const int allowed = std::max<int>(2, static_cast<int>(name.size()) / 3);
    for (const QString& candidate : candidates) {
        const int distance = Distance(name, candidate);
        if (distance <= allowed)
            near.append({distance, candidate});
    }
    // A stable sort keeps candidates of equal distance in the order they were collected, so the
    // same slip gives the same suggestions. At most three are named.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QString why = QStringLiteral("no control named \"%1\"").arg(name);
    if (!near.isEmpty()) {
        QStringList names;
        for (qsizetype i = 0; i < near.size() && i < 3; ++i)
            names << near[i].second;
        why += QStringLiteral("; nearest: ") + names.join(QStringLiteral(", "));
    }
    why += dot > 0 && window
               ? QStringLiteral(" (\"controls %1\" lists them all)").arg(name.left(dot))
               : QStringLiteral(" (\"controls\" lists them all)");
    return why;
}

// Uses the line number that RunText set before running the line. The miss is written to stderr at
// once, so it shows between the other output, and the run goes on.
void ScenarioRunner::NotMet(const QString& what) {
    const QString line = QStringLiteral("line %1: %2").arg(lineNumber_).arg(what);
    unmet_ << line;
    std::fprintf(stderr, "unmet: %s\n", line.toUtf8().constData());
}

void ScenarioRunner::PrintLog() {
    // Prints the log from its first line each time. A second "log" therefore adds the earlier
    // lines to printed_ again, where an expectation can match the new copies.
    for (const orv::LogLine& line : log_.Lines())
        print_(QStringLiteral("log: ") + EscapeLine(line.text));
}

} // namespace ui
