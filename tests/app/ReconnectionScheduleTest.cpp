// The watch's schedule in virtual time: when the lost port is asked while it stays there, and
// what a device that answers without its serial number gets.

#include "app/Reconnection.h"

#include "link/LinkWorker.h"

#include "common/ConsoleFixture.h"
#include "common/TempDir.h"
#include "common/VirtualClock.h"

#include <QFile>
#include <QPushButton>

#include <vector>

namespace {

class ReconnectionSchedule : public ::test::ConsoleFixture {
protected:
    void SetUp() override {
        console.ports = orv::PortMap(dir.Path());
        QFile port(QString::fromStdString(dir.Path() + "/COM1"));
        ASSERT_TRUE(port.open(QIODevice::WriteOnly)); // the lost port stays there
    }

    // Looks at the ports every 100 ms of virtual time until ms after the loss; each look ends
    // once its asks (jobs of the base link) have ended.
    void RunFor(int ms) {
        for (long long end = clock.NowMs() + ms; clock.NowMs() < end;) {
            clock.SleepUntilNs((clock.NowMs() + 100) * 1000000LL);
            watch->Check();
            orv::WaitForJobs();
        }
    }

    void Watch(std::function<orv::PortAnswer(int, std::string&)> ask) {
        app::WatchedDevice device;
        device.connected = [this] { return reconnectedOn != 0; };
        device.ask = std::move(ask);
        device.reconnect = [this](int com) { reconnectedOn = com; };
        device.lastPort = 3;
        device.offer = "Offer %1";
        device.silent = "Silent %1";
        device.otherSerial = "Other %1 %2 %3";
        watch = std::make_unique<app::Reconnection>(
            console, device, offerView, [] { return false; }, true);
    }

    ::test::VirtualClock clock;
    ::test::TempDir dir;
    QPushButton offer;
    app::OfferButton offerView{offer};
    std::unique_ptr<app::Reconnection> watch;
    int reconnectedOn = 0;
};

TEST_F(ReconnectionSchedule, TheLostPortIsAskedOnTheMomentsCountedFromTheLoss) {
    std::vector<long long> asked;
    const long long lost = clock.NowMs();
    Watch([&](int, std::string&) {
        asked.push_back(clock.NowMs() - lost);
        clock.SleepUntilNs((clock.NowMs() + 2000) * 1000000LL); // a silent port's ask lasts
        return orv::PortAnswer::Silent;
    });
    watch->Start(1, "00012345");
    RunFor(100000);
    const std::vector<long long> moments = {5000, 15000, 35000, 65000, 95000};
    ASSERT_EQ(asked.size(), moments.size());
    for (size_t i = 0; i < moments.size(); ++i) {
        EXPECT_GE(asked[i], moments[i]) << i;
        EXPECT_LE(asked[i], moments[i] + 150) << i;
    }
    EXPECT_TRUE(offer.isHidden()) << "the automatic mode decides a silent port itself";
}

TEST_F(ReconnectionSchedule, ANumberThatWentUnansweredIsNoAnswer) {
    int asks = 0;
    Watch([&](int, std::string& serial) {
        if (++asks == 1)
            return orv::PortAnswer::Unconfirmed;
        serial = "00012345";
        return orv::PortAnswer::Device;
    });
    watch->Start(1, "00012345");
    RunFor(6000);
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(reconnectedOn, 0);
    EXPECT_FALSE(offer.isHidden()) << "offered meanwhile";
    EXPECT_EQ(offer.text(), "Offer COM1");
    EXPECT_TRUE(LogTexts().isEmpty()) << LogTexts().join('\n').toStdString();
    RunFor(10000);
    EXPECT_EQ(asks, 2) << "asked again on the schedule";
    EXPECT_EQ(reconnectedOn, 1);
}

} // namespace
