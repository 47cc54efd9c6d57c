// The channel-plan behaviours inside the real windows: the level read reaches the profile
// graph, the poll's hiding of the binding window (base gone) ends its polling, and the
// start-up state of the "Частоти" panel.

#include "WindowsFixture.h"

#include "link/SerialPort.h"

namespace {

class ChannelWiring : public SimulatedWindowsFixture {
protected:
    void SetUp() override {
        base = &simulator->AddBase(1);
        StartUpWithSimulator();
        orv::Console& c = windows->console;
        ASSERT_TRUE(c.base.OpenPort(c.ports, 1));
        c.base.Opened();
    }
    sim::BaseStation* base = nullptr;
};

TEST_F(ChannelWiring, LevelReadFillsTheProfileGraph) {
    std::array<std::uint8_t, 128> levels{};
    levels[0] = 17;  // channel 0, first series
    levels[1] = 42;  // channel 0, second series
    levels[127] = 9; // channel 63, second series
    base->SetChannelLevels(levels);
    windows->Form1->Button2->click();
    orv::WaitForJobs();
    const profile::ProfileSeries& series = windows->Form6->Series();
    EXPECT_EQ(series.firstY[0], 17);
    EXPECT_EQ(series.secondY[0], 42);
    EXPECT_EQ(series.secondY[63], 9);
    EXPECT_EQ(series.firstY[64], 0);
    EXPECT_EQ(series.firstX[511], 511);
    EXPECT_FALSE(windows->Form1->Button2->isVisibleTo(windows->Form1.get()));
}

TEST_F(ChannelWiring, BindingWindowHiddenByThePollStopsPolling) {
    windows->Form1->SBSaveFromSlave->click();
    orv::WaitForJobs();
    channels::TForm3& form3 = *windows->Form3;
    ASSERT_TRUE(form3.isVisible());
    ASSERT_TRUE(form3.Timer1->isActive());
    EXPECT_FALSE(windows->Form1->TimerReadStatus->isActive());

    windows->console.base.StoppedAnswering(
        windows->console.base.Port().number); // the base is gone; a poll tick shows it
    windows->statusPoll->Tick();
    orv::WaitForJobs();
    EXPECT_FALSE(form3.isVisible());
    EXPECT_FALSE(form3.Timer1->isActive()) << "a hidden binding window must not poll the base";
}

TEST_F(ChannelWiring, PanelStartsAsDesigned) {
    app::TForm1& f = *windows->Form1;
    EXPECT_EQ(f.EditLineID->text(), "1");
    EXPECT_EQ(f.EditLineIDHex->text(), "00000001");
    EXPECT_EQ(f.ProgressBar1->value(), 0);
    EXPECT_EQ(windows->frequencyPanel->plan.LineId, 1);
    EXPECT_EQ(windows->frequencyPanel->plan.WorkingTable[15], channels::ChannelRow{});
    EXPECT_EQ(windows->frequencyPanel->binding.BindSubscriberNumber(), 1);
    EXPECT_FALSE(windows->Form3->isVisible());
}

} // namespace
