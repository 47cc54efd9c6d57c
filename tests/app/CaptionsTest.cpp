// Captions as the operator sees them, with the Tahoma the console loads: every window shows
// the whole text of its labels, check boxes and radio buttons from start-up through a session
// against the simulator (texts set from code, a subscriber's serial number, a firmware
// version, telemetry, must not be cut), and captions asked in bold are drawn bold.

#include "WindowsFixture.h"

#include "ui/Fonts.h"
#include "ui/ScenarioRunner.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>

namespace {

bool ShowsText(const QWidget& widget) {
    return qobject_cast<const QLabel*>(&widget) || qobject_cast<const QCheckBox*>(&widget) ||
           qobject_cast<const QRadioButton*>(&widget);
}

QString TextOf(const QWidget& widget) {
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    return static_cast<const QAbstractButton&>(widget).text();
}

QString Size(const QSize& size) {
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

// Why the control's text does not show whole, or an empty text.
QString WhyCut(const QWidget& control) {
    const QSize hint = control.sizeHint();
    if (hint.width() > control.width() || hint.height() > control.height())
        return QStringLiteral("needs %1, has %2").arg(Size(hint), Size(control.size()));
    // No parent up to the window clips it.
    QRect rect = control.rect();
    for (const QWidget* child = &control; !child->isWindow(); child = child->parentWidget()) {
        rect.translate(child->pos());
        const QWidget& parent = *child->parentWidget();
        if (!parent.rect().contains(rect))
            return QStringLiteral("cut by %1").arg(parent.objectName());
    }
    // No control created after it (so drawn over it) covers it; captions draw no background.
    const QObjectList& siblings = control.parentWidget()->children();
    for (qsizetype i = siblings.indexOf(&control) + 1; i < siblings.size(); ++i) {
        auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
        if (sibling && !sibling->isHidden() && !ShowsText(*sibling) &&
            sibling->geometry().intersects(control.geometry()))
            return QStringLiteral("covered by %1").arg(sibling->objectName());
    }
    return {};
}

// The status bar's panels keep their designed widths and cut a longer text.
bool InStatusBar(const QWidget& control) {
    for (const QWidget* w = &control; w; w = w->parentWidget()) {
        if (qobject_cast<const QStatusBar*>(w))
            return true;
    }
    return false;
}

// A labelled edit's caption has no name of its own.
QString NameOf(const QWidget& window, const QWidget& control) {
    const QString name = control.objectName().isEmpty()
                             ? control.parentWidget()->objectName() + QStringLiteral(".caption")
                             : control.objectName();
    return window.objectName() + '.' + name;
}

// "WINDOW.NAME "TEXT": why" for every visible control of the window whose text is cut.
QStringList CutTexts(const QWidget& window) {
    QStringList cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!ShowsText(*control) || !control->isVisibleTo(&window) || InStatusBar(*control))
            continue;
        const QString why = WhyCut(*control);
        if (!why.isEmpty())
            cut << QStringLiteral("%1 \"%2\": %3")
                       .arg(NameOf(window, *control), TextOf(*control), why);
    }
    return cut;
}

void LoadTahomaOnce() {
    static const int loaded = ui::LoadTahoma();
    (void)loaded;
}

class Captions : public SimulatedWindowsFixture {
protected:
    void SetUp() override {
        LoadTahomaOnce();
        simulator->AddBase(1);
        simulator->AddSubscriber(2);
        simulator->AddDemodulator(3);
        simulator->Start();
        // The console runs in its working folder; the journal is found there.
        previousFolder = QDir::currentPath();
        const QString work = OwnWorkingFolder();
        StartUp(work);
        QDir::setCurrent(work);
    }
    void TearDown() override {
        QDir::setCurrent(previousFolder);
        SimulatedWindowsFixture::TearDown();
    }

    QString previousFolder;
};

// One state after another, each reached from the one before.
struct State {
    const char* name;
    const char* script;
    // The windows the operator opens from code paths of their own (the binding window and the
    // frequency editor) are shown too.
    bool showOthers = false;
};

const State kStates[] = {
    {"as created", ""},
    {"shown", "answer yes\nanswer yes\nclick N7\nclick N5\nclick N6\n", true},
    {"base connected, link on", "click SBStatusBase\nclick SBRFOnBase\nwait 2200\n"},
    {"subscriber and demodulator identified",
     "click TForm5.SBStatusSlave\nclick TForm5.SBStatusUnit3\nwait 1100\n"},
    {"binding done",
     "click CheckBox_PRG_Multi_ABN\nclick RB_PRG_ABN_3\nclick SBSaveFromSlave\nwait 2200\n"},
};

TEST_F(Captions, EveryWindowShowsItsWholeTextsInEveryState) {
    QStringList printed;
    ui::ScenarioRunner runner(windows->All(), windows->log, dialogs,
                              [&](const QString& line) { printed << line; });
    for (const State& state : kStates) {
        SCOPED_TRACE(state.name);
        ASSERT_EQ(runner.RunText(QString::fromUtf8(state.script)), ui::ScenarioRunner::kExitOk)
            << runner.Failure().toStdString();
        if (state.showOthers) {
            windows->Form3->show();
            windows->Form7->show();
        }
        QCoreApplication::sendPostedEvents();
        QStringList cut;
        for (QWidget* window : windows->All()) {
            // The profile window draws with OpenGL and holds no captions.
            if (window == windows->Form6.get())
                continue;
            // As a picture shows it: a picture of a hidden window lays it out first.
            window->grab();
            cut << CutTexts(*window);
        }
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    }
    // The states were reached: the texts set from code are there.
    EXPECT_EQ(windows->Form5->Label22->text(), "Версія ПЗ - 004");
    EXPECT_TRUE(windows->Form5->isVisible());
}

// How much is drawn inside the label's frame: how far its pixels lie from its background,
// summed (in whole pixels).
double Ink(QLabel& label) {
    // A picture of the whole label first: that lays out a window not shown yet.
    const QImage image = label.grab().toImage().copy(label.contentsRect());
    const int background = qGray(label.palette().color(label.backgroundRole()).rgb());
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += std::abs(qGray(image.pixel(x, y)) - background) / 255.0;
    }
    return ink;
}

TEST_F(Captions, CaptionsAskedInBoldAreDrawnBold) {
    // The frequency editor's 13-pixel captions and the main window's titles ask for bold.
    const QStringList asked = {"TForm7.Label1", "TForm7.Label2",  "TForm7.Label3",
                               "TForm1.Panel4", "TForm1.Label25", "TForm1.Label17",
                               "TForm1.Label6", "TForm1.Label18", "TForm1.Label7",
                               "TForm1.Label3", "TForm1.Label4"};
    QStringList bold;
    QStringList thin;
    for (const QWidget* window : windows->All()) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->font().bold() || label->text().isEmpty())
                continue;
            const QString name = NameOf(*window, *label);
            bold << name;
            const QFont font = label->font();
            const double drawn = Ink(*label);
            QFont regular = font;
            regular.setBold(false);
            label->setFont(regular);
            const double regularInk = Ink(*label);
            label->setFont(font);
            // A bold face draws its strokes about half as heavy again as the regular one.
            if (drawn < 1.25 * regularInk)
                thin << QStringLiteral("%1 \"%2\": %3 against %4 regular")
                            .arg(name, label->text())
                            .arg(drawn, 0, 'f', 0)
                            .arg(regularInk, 0, 'f', 0);
        }
    }
    for (const QString& name : asked)
        EXPECT_TRUE(bold.contains(name)) << name.toStdString() << " is not asked in bold";
    EXPECT_TRUE(thin.isEmpty()) << thin.join('\n').toStdString();
}

} // namespace
