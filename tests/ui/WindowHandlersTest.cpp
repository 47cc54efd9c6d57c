// A window's handlers never run once its destruction has begun: a focused edit still reports
// leaving while the half-destroyed window hides, and its handler would then run on a window
// that is no longer one.

#include "HandlerWindow.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using uitest::Counts;
using uitest::Window;

TEST(WindowHandlers, RunWhileTheWindowIsWholeAndNeverDuringItsDestruction) {
    Counts counts;
    auto* window = new Window(counts);
    QObject::connect(window->Edit, &ui::LineEdit::Exited, [&counts] { ++counts.reported; });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->Edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(window->Edit->hasFocus());

    // While whole: every handler runs, with the signal's arguments.
    QTest::keyClicks(window->Edit, "1x2");
    EXPECT_EQ(window->Edit->text(), "12");
    EXPECT_EQ(counts.keys, 3);
    window->Box->click();
    EXPECT_EQ(counts.toggles, 1);
    window->Box->setFocus();
    EXPECT_EQ(counts.exits, 1);
    EXPECT_EQ(counts.reported, 1);

    // Destroyed with the edit focused: the edit reports leaving, the window's handler stays
    // still.
    window->Edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(window->Edit->hasFocus());
    delete window;
    EXPECT_EQ(counts.reported, 2) << "the edit did not report leaving: the case is not shown";
    EXPECT_EQ(counts.exits, 1);
}

} // namespace
