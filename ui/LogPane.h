#pragma once
// The exchange log pane: a read-only rich-text view that follows an orv::ExchangeLog, one
// paragraph per log line in that line's colour, weight and size.

#include "journal/ExchangeLog.h"

#include <QColor>
#include <QTextEdit>

namespace ui {

QColor LogColourValue(orv::LogColour colour);

class LogPane : public QTextEdit {
    Q_OBJECT
public:
    explicit LogPane(const orv::ExchangeLog& log, QWidget* parent = nullptr);

private:
    void Rebuild(const orv::ExchangeLog& log);
    void Append(const orv::LogLine& line);

    int lineCount_ = 0;
};

} // namespace ui
