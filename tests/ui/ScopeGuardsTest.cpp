// The scope guard of the connection's loading of values: what it leaves behind when its scope
// ends normally and when it ends on an error.

#include "ui/RecordingDialogs.h"

#include "console/Console.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ControlsUpdating, MarksTheScopeAndClearsTheMarkEvenOnAnError) {
    orv::ExchangeLog log;
    ui::RecordingDialogs dialogs{[](const QString&) {}};
    orv::Console console{log, dialogs};
    {
        const orv::ControlsUpdating updating(console);
        EXPECT_TRUE(console.ControlsUpdating);
    }
    EXPECT_FALSE(console.ControlsUpdating);
    EXPECT_THROW(
        {
            const orv::ControlsUpdating updating(console);
            throw std::runtime_error("device went away");
        },
        std::runtime_error);
    EXPECT_FALSE(console.ControlsUpdating);
}

} // namespace
