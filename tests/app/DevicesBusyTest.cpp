// What holds the reconnection's asking off: every device operation, also while it waits in a
// pause that serves the window's events (programming) or between the ticks of its own timer
// (binding), when a look of the watch could otherwise ask a port in the middle of it.

#include "WindowsFixture.h"

#include "link/LinkWorker.h"

#include <QTimer>

namespace {

class DevicesBusy : public SimulatedWindowsFixture {
protected:
    void SetUp() override {
        simulator->AddBase(1);
        StartUpWithSimulator();
        windows->Form1->SBStatusBase->click();
        orv::WaitForJobs();
        ASSERT_TRUE(windows->console.base.Connected());
        windows->Form1->TimerReadStatus->stop();
    }
    // Whether the console counted as busy at every moment a timer looked during action.
    bool BusyAtEveryLook(const std::function<void()>& action) {
        int looks = 0;
        int busy = 0;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            ++looks;
            busy += windows->DevicesBusy() ? 1 : 0;
        });
        look.start(50);
        action();
        look.stop();
        EXPECT_GT(looks, 0) << "the operation served no events";
        return looks == busy;
    }
};

TEST_F(DevicesBusy, ProgrammingHoldsTheWatchOffInItsPauses) {
    EXPECT_TRUE(BusyAtEveryLook([&] {
        windows->Form1->SBSaveFromBase->click(); // the run goes on the base link's thread
        orv::WaitForJobs();
    }));
    EXPECT_FALSE(windows->DevicesBusy());
}

TEST_F(DevicesBusy, ABindingHoldsItOffUntilItEnds) {
    windows->Form1->SBSaveFromSlave->click();
    orv::WaitForJobs();
    EXPECT_TRUE(windows->DevicesBusy()) << "between the binding window's ticks";
    windows->Form3->close();
    orv::WaitForJobs();
    EXPECT_FALSE(windows->DevicesBusy());
}

} // namespace
