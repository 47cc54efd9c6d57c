/*
 * Checks how a log pane follows an ExchangeLog: appended lines and a clearing show up in the
 * pane's document straight away, with no event loop turn in between. The log holds the current
 * style and each line takes the style in force when it is appended. A line becomes one text block,
 * so the tests read blocks and their formats as well as the plain text.
 */
#include "ui/LogPane.h"

#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

using orv::LogColour;

// Reads the first fragment, which is enough for a line written in one format. The block must hold
// text, since an empty one has no fragment.
QTextCharFormat FormatOf(const QTextBlock& block) {
    return block.begin().fragment().charFormat();
}

TEST(LogPane, EachLineKeepsTheStyleItWasAppendedWith) {
    orv::ExchangeLog log;
    ui::LogPane pane(log);
    log.AppendLogLine("Запит:");
    log.SetLogStyle(LogColour::Green, true, 12);
    log.AppendLogLine("Базова станція підключена");
    log.SetLogStyle(LogColour::Red);
    log.AppendLogLine("Немає відповіді");

    struct Expected {
        QString text;
        QColor colour;
        bool bold;
        int points;
    };
    const Expected expected[] = {
        {"Запит:", QColor(), false, 8}, // no colour of its own: the pane's text colour
        {"Базова станція підключена", QColor(0, 0x80, 0), true, 12},
        {"Немає відповіді", QColor(0xFF, 0, 0), true, 12}, // bold and size hold until changed
    };
    QTextDocument* doc = pane.document();
    ASSERT_EQ(doc->blockCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QTextBlock block = doc->findBlockByNumber(i);
        const QTextCharFormat format = FormatOf(block);
        EXPECT_EQ(block.text(), expected[i].text);
        // A line in the default colour must carry no foreground at all: a stored black would
        // override the pane's palette and stay black on a dark theme.
        if (expected[i].colour.isValid())
            EXPECT_EQ(format.foreground().color(), expected[i].colour);
        else
            EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush));
        EXPECT_EQ(format.fontWeight() == QFont::Bold, expected[i].bold);
        EXPECT_EQ(format.fontPointSize(), expected[i].points);
    }
}

TEST(LogPane, LineFeedsInsideALineBreakTheLineAndEmptyLinesCount) {
    orv::ExchangeLog log;
    ui::LogPane pane(log);
    log.AppendLogLine("");
    log.AppendLogLine("GET_TYPE\n");
    log.AppendLogLine("a\r\nb\rc");
    log.AppendLogLine("");
    // Four appended lines give four blocks although the third has three parts, because a break
    // inside a line becomes a separator within its block. "\r\n" counts as one break, and so does
    // a lone "\r".
    ASSERT_EQ(pane.document()->blockCount(), 4);
    EXPECT_EQ(pane.toPlainText(), QString("\nGET_TYPE\n\na\nb\nc\n"));
    const QString second = pane.document()->findBlockByNumber(1).text();
    EXPECT_EQ(second, QString("GET_TYPE") + QChar(QChar::LineSeparator));
}

TEST(LogPane, ClearingTheLogEmptiesThePaneAndANewPaneShowsExistingLines) {
    orv::ExchangeLog log;
    log.AppendLogLine("before");
    ui::LogPane pane(log);
    EXPECT_EQ(pane.toPlainText(), QString("before"));
    log.ClearLog();
    EXPECT_TRUE(pane.toPlainText().isEmpty());
    log.AppendLogLine("after");
    // A cleared document still has one empty block. The next line must fill it, or the count would
    // be 2.
    EXPECT_EQ(pane.document()->blockCount(), 1);
    EXPECT_EQ(pane.toPlainText(), QString("after"));
    EXPECT_TRUE(pane.isReadOnly());
}

} // namespace
