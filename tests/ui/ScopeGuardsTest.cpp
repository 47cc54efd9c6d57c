// The scope guards of the poll timer and of the connection's loading of values: what they
// leave behind when their scope ends normally and when it ends on an error.

#include "ui/PollHold.h"
#include "ui/RecordingDialogs.h"

#include "console/Console.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(PollHold, StopsThePollForTheScopeAndStartsItAfterwardsEvenOnAnError) {
    for (const bool runningBefore : {true, false}) {
        SCOPED_TRACE(runningBefore);
        QTimer poll;
        poll.setInterval(1000);
        if (runningBefore)
            poll.start();
        {
            const ui::PollHold hold(poll);
            EXPECT_FALSE(poll.isActive());
        }
        EXPECT_TRUE(poll.isActive()) << "the poll runs afterwards, whatever it did before";

        poll.stop();
        EXPECT_THROW(
            {
                const ui::PollHold hold(poll);
                throw std::runtime_error("reply that is not a number");
            },
            std::runtime_error);
        EXPECT_TRUE(poll.isActive());
    }
}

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
