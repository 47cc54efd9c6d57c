// The font the Windows console brings for what its windows' own font cannot draw has every
// character of every window's captions and texts: window titles, labels, buttons, group boxes,
// list and table entries, menus and tool tips, in its regular and its bold face (the same
// files the installer carries, from Debian's fonts-dejavu-core).

#include "WindowsFixture.h"

#include "ui/Fonts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRawFont>
#include <QSet>
#include <QTabBar>
#include <QTextDocumentFragment>

namespace {

// Collects the texts of live widgets, reduces them to a set of characters and asks each font file
// whether it can draw them. TextsOf walks one window and hands the models of its lists, tables and
// combo boxes to AddModel, which reads headers and top-level cells alike; a cell without data
// gives an empty string and so adds nothing. The test needs StartUp() and the telemetry plot
// first, since only windows that exist can be walked.
void AddModel(const QAbstractItemModel& model, QStringList& texts) {
    for (int row = 0; row < model.rowCount(); ++row) {
        texts << model.headerData(row, Qt::Vertical).toString();
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.data(model.index(row, column)).toString();
    }
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.headerData(column, Qt::Horizontal).toString();
}

// Every text a window and its children show.
QStringList TextsOf(const QWidget& window) {
    QStringList texts{window.windowTitle()};
    // findChildren() returns descendants only, so the window itself is put in by hand. A text
    // collected twice does no harm, as the caller keeps a set.
    QList<const QWidget*> widgets{&window};
    for (const QWidget* w : window.findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        texts << w->toolTip() << w->windowTitle();
        // A label may hold rich text, so it is taken both rendered and raw: rendering turns an
        // entity such as &#8470; into the character the operator sees. None of the classes in this
        // chain derives from another, so their order does not matter.
        if (auto* label = qobject_cast<const QLabel*>(w))
            texts << QTextDocumentFragment::fromHtml(label->text()).toPlainText() << label->text();
        else if (auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        else if (auto* box = qobject_cast<const QGroupBox*>(w))
            texts << box->title();
        else if (auto* edit = qobject_cast<const QLineEdit*>(w))
            texts << edit->text() << edit->placeholderText();
        else if (auto* combo = qobject_cast<const QComboBox*>(w))
            AddModel(*combo->model(), texts);
        else if (auto* tabs = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        else if (auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model())
            AddModel(*view->model(), texts);
        else if (auto* menu = qobject_cast<const QMenu*>(w))
            texts << menu->title();
    }
    // Menu entries are actions, not widgets, and the walk above does not meet them.
    for (const QAction* action : window.findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    return texts;
}

class Glyphs : public WindowsFixture {};

TEST_F(Glyphs, TheFallbackFontHasEveryCharacterOfTheWindows) {
    StartUp();
    windows->ShowTelemetryPlot();
    std::vector<QWidget*> all = windows->All();
    all.push_back(windows->TelemetryPlot.get());
    // Whole code points, not UTF-16 units: a character stored as a surrogate pair must be looked
    // up as one.
    QSet<char32_t> characters;
    for (const QWidget* window : all)
        for (const QString& text : TextsOf(*window))
            for (const char32_t c : text.toUcs4())
                characters.insert(c);
    // A walk that found nothing would let every font pass, so two letters known to be in the
    // captions must have turned up.
    ASSERT_TRUE(characters.contains(U'№') && characters.contains(U'ї'))
        << "the walk reaches the captions";

    const QStringList files = ui::FallbackFontFiles("/usr/share/fonts/truetype/dejavu");
    ASSERT_EQ(files.size(), 2);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // The size does not affect which characters the font has. A file that is not there gives
        // an invalid font, which the next check stops at.
        const QRawFont font(file, 12);
        ASSERT_TRUE(font.isValid()) << "fonts-dejavu-core";
        QString missing;
        // Characters below 0x20 are controls, such as the line break in the caption of
        // SBCreateFreq, and need no glyph. The missing ones are gathered so that one failure names
        // them all.
        for (const char32_t c : characters)
            if (c >= 0x20 && !font.supportsCharacter(c))
                missing += QString::fromUcs4(&c, 1);
        EXPECT_TRUE(missing.isEmpty()) << missing.toStdString();
    }
}

} // namespace
