// Under a dark theme the designed black text takes the theme's text colour, the designed red
// and green stay, and scenarios keep reading the default colour as "black".

#include "ui/FormControls.h"
#include "ui/LogPane.h"
#include "ui/WidgetAttributes.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Swaps the application-wide palette for a dark one around each test and puts the earlier palette
// back afterwards, so a later test does not inherit the dark colours. The earlier palette is
// captured when the fixture object is built, which is before SetUp runs, and SetUp changes a copy,
// so the roles it does not set keep their values. The tests create their widgets once the dark
// palette is in place and then look at two results: the palette and attribute of an edit, and the
// pixels a log pane paints.
class DarkTheme : public ::testing::Test {
protected:
    void SetUp() override {
        QPalette dark = light;
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
        QApplication::setPalette(dark);
    }
    void TearDown() override { QApplication::setPalette(light); }

    const QPalette light = QApplication::palette();
};

TEST_F(DarkTheme, EditsShowTheDesignedBlackInTheThemesTextColour) {
    QLineEdit edit;
    struct Case {
        QColor designed;
        QColor shown;
        const char* attribute;
    };
    const Case cases[] = {
        {Qt::red, Qt::red, "red"},
        {Qt::black, QColor(0xEE, 0xEE, 0xEE), "black"},
        {QColor(0x00, 0x80, 0x00), QColor(0x00, 0x80, 0x00), "#008000"},
    };
    // One edit serves the three cases, so each colour must also replace the one set before it:
    // black has to undo the red.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        ui::SetTextColour(edit, c.designed);
        EXPECT_EQ(edit.palette().color(QPalette::Text), c.shown);
        EXPECT_EQ(ui::ReadAttribute(&edit, QStringLiteral("colour")), QString(c.attribute));
    }
}

// The lightest and the reddest pixel of a line's text in the pane's picture.
struct Ink {
    int lightest = 0;
    bool red = false;
};

// The viewport is grabbed instead of the pane, which keeps the frame and scroll bars out of the
// picture. grab() renders a widget that was never shown.
Ink InkOf(ui::LogPane& pane) {
    pane.resize(300, 80);
    const QImage image = pane.viewport()->grab().toImage();
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ink.lightest = std::max(ink.lightest, pixel.lightness());
            // The loose limits admit smoothed edges of red strokes, while the grey 0xEE text fails
            // on its green of 238.
            ink.red = ink.red || (pixel.red() > 200 && pixel.green() < 80);
        }
    }
    return ink;
}

TEST_F(DarkTheme, TheLogPanesBlackLinesAreReadableAndItsRedStaysRed) {
    orv::ExchangeLog log;
    ui::LogPane black(log);
    log.AppendLogLine("GET_TYPE WWWWWWWW");
    const Ink plain = InkOf(black);
    // 0xC0 (192) lies between the 0x20 background and the 0xEE (238) text, with room for smoothed
    // strokes.
    EXPECT_GT(plain.lightest, 0xC0) << "black text on a dark pane";
    EXPECT_FALSE(plain.red);

    // This log is filled before its pane exists, so the red must also survive the loading of
    // existing lines.
    orv::ExchangeLog redLog;
    redLog.SetLogStyle(orv::LogColour::Red);
    redLog.AppendLogLine("WWWWWWWW");
    ui::LogPane red(redLog);
    EXPECT_TRUE(InkOf(red).red);
}

} // namespace
