// The radio link and video requests of the main window as jobs of the base link, against the
// simulator: the window goes on while their sequences and pauses run, each request goes out with
// the values it was made with, and everything goes out in the order it was asked for, a command
// the poll raises between the tick's exchanges as before.

#include "WindowsFixture.h"

#include "link/Clock.h"
#include "link/LinkWorker.h"

#include <string>
#include <vector>

namespace {

class RadioLinkJobs : public SimulatedWindowsFixture {
protected:
    void SetUp() override {
        base = &simulator->AddBase(1);
        StartUpWithSimulator();
        form().SBStatusBase->click();
        orv::WaitForJobs();
        ASSERT_TRUE(windows->console.base.Connected());
        form().TimerReadStatus->stop(); // ticks only where a test runs one
        base->ClearRequests();
    }
    app::TForm1& form() { return *windows->Form1; }

    std::vector<std::string> Requests() const {
        std::vector<std::string> bytes;
        for (const sim::Request& request : base->Requests())
            bytes.push_back(request.bytes);
        return bytes;
    }
    // Milliseconds between the base's requests number first and second.
    double Gap(size_t first, size_t second) const {
        const std::vector<sim::Request> requests = base->Requests();
        return std::chrono::duration<double, std::milli>(requests.at(second).time -
                                                         requests.at(first).time)
            .count();
    }
    // How long a request of the window took to return.
    template <typename Request> static double Took(Request request) {
        const long long start = orv::MonotonicNs();
        request();
        return static_cast<double>(orv::MonotonicNs() - start) / 1e6;
    }

    sim::BaseStation* base = nullptr;
};

TEST_F(RadioLinkJobs, TransmissionOnLeavesTheWindowFreeAndSendsWhatWasChosenWhenAsked) {
    QComboBox& frequencies = *form().CBFreqVid;
    QComboBox& level = *form().CBoxLevelVideo;
    ASSERT_GE(frequencies.count(), 2);
    ASSERT_TRUE(level.isEnabled()) << "firmware 4: the level is sent again";
    const std::string chosen = "VL_SET_FREQ:" + frequencies.currentText().toStdString() + "000";

    const double clickMs = Took([&] {
        form().SBRFOnBase->click();
        form().SBRFOnBase->click(); // on already: nothing more
    });
    // Chosen while the sequence runs: the later request's values, not the running one's.
    frequencies.setCurrentIndex(1);
    level.setCurrentIndex(1);
    emit level.activated(1);
    orv::WaitForJobs();

    EXPECT_LT(clickMs, 300.0) << "the sequence of more than a second runs on the link's thread";
    ASSERT_EQ(Requests(), (std::vector<std::string>{"ON_WORK", "VL_SET_DELTA_GAIN:000", chosen,
                                                    "VL_SET_DELTA_GAIN:012"}));
    EXPECT_GE(Gap(0, 1), 450.0) << "the pause after the link was switched on";
    EXPECT_GE(Gap(1, 2), 450.0) << "the pause after the video level";
    EXPECT_GE(Gap(2, 3), 550.0) << "the frequency's pause, then the level's settle pause";
    EXPECT_EQ(form().SB_Video_Status->Picture(), ui::LedPicture::LedGreen);
    EXPECT_EQ(form().SB_Video_Power->Picture(), ui::LedPicture::LedBlue);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(RadioLinkJobs, APowerDragSendsEachLevelInTurnWithItsPause) {
    ASSERT_EQ(form().TrackBarPowBase->value(), 2) << "the simulator's base power 5";
    const double dragMs = Took([&] {
        for (const int position : {3, 4, 5})
            form().TrackBarPowBase->setValue(position);
    });
    EXPECT_EQ(form().Edit1->text(), "2") << "the level is shown as the track bar moves";
    orv::WaitForJobs();

    EXPECT_LT(dragMs, 150.0) << "the pauses after the commands are the link's";
    ASSERT_EQ(Requests(),
              (std::vector<std::string>{"SET_POW_MST:4", "SET_POW_MST:3", "SET_POW_MST:2"}));
    for (size_t i = 1; i < 3; ++i)
        EXPECT_GE(Gap(i - 1, i), 90.0) << "each command is followed by its pause";
    EXPECT_EQ(base->BasePower(), 2);
}

TEST_F(RadioLinkJobs, AnInputThePollChecksGoesOutBetweenTheSameTwoExchangesOfTheTick) {
    form().SBRFOnBase->click();
    orv::WaitForJobs();
    ASSERT_TRUE(form().RButtonHDMI->isChecked());
    base->SetVideoInput(1);
    base->ClearRequests();

    windows->statusPoll->Tick();
    orv::WaitForJobs();
    EXPECT_TRUE(form().RButtonCVBS->isChecked());
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET_TYPE", "GET_STATE", "GET_QVOL_PACK",
                                                    "GET_TELEMETRY_ABN", "VL_SET_VIN:1",
                                                    "GET_TELEMETRY_BASE"}));
    EXPECT_GE(Gap(3, 4), 450.0) << "the input's settle pause";
    EXPECT_EQ(form().SB_Video_Status->Picture(), ui::LedPicture::LedGreen);
}

} // namespace
