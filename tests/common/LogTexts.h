#pragma once
// The texts of the exchange log's lines, in order (styles left out).

#include "journal/ExchangeLog.h"

#include <QStringList>

namespace test {

inline QStringList LogTexts(const orv::ExchangeLog& log) {
    QStringList texts;
    for (const orv::LogLine& line : log.Lines())
        texts << line.text;
    return texts;
}

} // namespace test
