/*
 * Mirrors an exchange log as formatted text: the constructor connects to the log's signals, then
 * copies the lines it already holds, and later lines arrive through the same Append. lineCount_
 * must be reset whenever the document is cleared, because Append uses it to tell the first line
 * from the rest.
 */
#include "ui/LogPane.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace ui {

QColor LogColourValue(orv::LogColour colour) {
    switch (colour) {
    case orv::LogColour::Green:
        return QColor(0x00, 0x80, 0x00);
    case orv::LogColour::Red:
        return QColor(0xFF, 0x00, 0x00);
    case orv::LogColour::Black:
        break;
    }
    return QColor(0x00, 0x00, 0x00);
}

LogPane::LogPane(const orv::ExchangeLog& log, QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Undo steps would otherwise pile up with each line.
    setUndoRedoEnabled(false);
    connect(&log, &orv::ExchangeLog::Cleared, this, [this] {
        clear();
        lineCount_ = 0;
    });
    connect(&log, &orv::ExchangeLog::LineAppended, this, &LogPane::Append);
    Rebuild(log);
}

void LogPane::Rebuild(const orv::ExchangeLog& log) {
    clear();
    lineCount_ = 0;
    for (const orv::LogLine& line : log.Lines())
        Append(line);
}

void LogPane::Append(const orv::LogLine& line) {
    QTextCharFormat format;
    // Black lines take the pane's text colour, readable under a dark theme as well.
    if (line.style.colour != orv::LogColour::Black)
        format.setForeground(LogColourValue(line.style.colour));
    format.setFontWeight(line.style.bold ? QFont::Bold : QFont::Normal);
    format.setFontPointSize(line.style.size);

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block, so the first line formats that one; inserting
    // another would leave a blank paragraph on top.
    if (lineCount_ > 0)
        cursor.insertBlock(QTextBlockFormat(), format);
    else
        cursor.setBlockCharFormat(format);
    ++lineCount_;
    // A line break inside a line breaks the line without starting a new paragraph.
    QString text = line.text;
    // Pairs go first: "a\r\nb" then yields one break, where replacing the single '\r' first would
    // yield two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    cursor.insertText(text, format);

    // Jumps to the newest line even if the user had scrolled up.
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->maximum());
}

} // namespace ui
