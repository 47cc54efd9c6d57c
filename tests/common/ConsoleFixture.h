#pragma once
// The console the behaviours share, as a test sets it up: an exchange log, the message boxes
// kept as lines ("message: …", "error: …") instead of shown, and the console over both.

#include "common/LogTexts.h"

#include "ui/RecordingDialogs.h"

#include "console/Console.h"
#include "journal/ExchangeLog.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace test {

class ConsoleFixture : public ::testing::Test {
protected:
    // The log's lines, in order.
    QStringList LogTexts() const { return ::test::LogTexts(log); }

    orv::ExchangeLog log;
    QStringList boxes;
    ui::RecordingDialogs dialogs{[this](const QString& line) { boxes << line; }};
    orv::Console console{log, dialogs};
};

} // namespace test
