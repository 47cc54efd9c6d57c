// The directly connected subscriber and the demodulator answering one command of their
// connection late, swept over delays a few milliseconds apart: a value is shown only from its
// own command's reply, and each command reaches the device on its own.

#include "ExtendedFixture.h"

#include "link/LinkWorker.h"

#include <algorithm>

namespace extest {
namespace {

struct LateCase {
    std::string command; // answered late
    int delayMs;
};

// The exchanges' time limit, and how near it a reply may come either way on a loaded machine.
constexpr int kLimitMs = 1000;
constexpr int kEdgeMs = 50;
constexpr int kSweep[] = {900, 995, 1004, 1011, 1070, 1093, 1099, 1106, 1113, 1120, 1180, 1300};

std::vector<LateCase> Sweep(std::initializer_list<const char*> commands) {
    std::vector<LateCase> cases;
    for (const char* command : commands)
        for (const int delay : kSweep)
            cases.push_back({command, delay});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<LateCase>& info) {
    std::string name;
    for (const char ch : info.param.command)
        if (std::isalnum(static_cast<unsigned char>(ch)))
            name += ch;
    return name + "_" + std::to_string(info.param.delayMs);
}

class SubscriberLateReply : public ExtendedFixture,
                            public ::testing::WithParamInterface<LateCase> {};

TEST_P(SubscriberLateReply, NoValueComesFromAnotherCommandsReply) {
    const LateCase& late = GetParam();
    sim::Subscriber& subscriber = sim->AddSubscriber(2);
    subscriber.SetFirmwareText("1.1");
    subscriber.SetSerialNumber("0051234");
    subscriber.SetUartSpeed("19200");
    subscriber.SetGainCode("080");
    subscriber.SetGuardInterval(2);
    subscriber.SetCodeRate(3);
    subscriber.SetConstellation(1);
    subscriber.SetBandwidth("6000");
    subscriber.DelayNextReply(late.command, std::chrono::milliseconds(late.delayMs));
    Start();

    form->SBStatusSlave->click();
    orv::WaitForJobs();

    EXPECT_TRUE(console.subscriber.Connected());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // The late reply itself may be missed (its value then stays empty), another one is never
    // taken in its place. Right at the time limit either may happen.
    const QString version = form->Label22->text();
    if (late.command == "GET_VERS" && late.delayMs > kLimitMs - kEdgeMs) {
        EXPECT_TRUE(version == "Версія ПЗ - " || version == "Версія ПЗ - 1.1")
            << version.toStdString();
    } else {
        EXPECT_EQ(version, "Версія ПЗ - 1.1");
    }
    if (late.command == "GET_VERS" && late.delayMs > kLimitMs + kEdgeMs) {
        EXPECT_EQ(version, "Версія ПЗ - ");
    }
    EXPECT_EQ(form->Label8->text(), "Абонент №0051234");
    EXPECT_EQ(form->CBoxUART1_S->currentIndex(), 1);
    EXPECT_EQ(form->Edit3->text(), "20");
    EXPECT_EQ(form->ComboBox1->currentIndex(), 2);
    EXPECT_EQ(form->ComboBox2->currentIndex(), 3);
    EXPECT_EQ(form->ComboBox3->currentIndex(), 1);
    EXPECT_EQ(form->Edit2->text(), "6000");
    // A reply that went missing: the subscriber is asked who it is before the next command.
    std::vector<std::string> received = Received(2);
    const auto identification = std::find(received.begin() + 1, received.end(), "GET_TYPE\n");
    if (identification != received.end()) {
        EXPECT_EQ(*(identification - 1), late.command);
        EXPECT_GT(late.delayMs, kLimitMs - kEdgeMs);
        received.erase(identification);
    }
    EXPECT_EQ(received,
              (std::vector<std::string>{"GET_TYPE\n", "GET_US:", "GET_TEMPER_THRESHOLD", "GET_VERS",
                                        "GET_SER_NUMB", "GET_GAIN_VL", "GET_GARDINTERV",
                                        "GET_CONVCODERATE", "GET_CONSTELLATION", "GET_BANDWIDTH"}));
}

INSTANTIATE_TEST_SUITE_P(Delays, SubscriberLateReply,
                         ::testing::ValuesIn(Sweep({"GET_TEMPER_THRESHOLD", "GET_VERS"})),
                         CaseName);

class DemodulatorLateReply : public ExtendedFixture,
                             public ::testing::WithParamInterface<LateCase> {};

TEST_P(DemodulatorLateReply, StatusOnlyFromItsOwnReplyAndALostOneEndsNotConnected) {
    const LateCase& late = GetParam();
    sim::Demodulator& demodulator = sim->AddDemodulator(3);
    demodulator.SetFrequencyKhz("445250");
    demodulator.SetBandwidthKhz("7000");
    demodulator.SetIpAddress("192.168.1.10");
    demodulator.DelayNextReply(late.command, std::chrono::milliseconds(late.delayMs));
    Start();

    form->SBStatusUnit3->click();
    orv::WaitForJobs();

    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // Right at the time limit the reply may still count; past it the demodulator is lost.
    const bool lost = !console.demodulator.Connected();
    if (late.delayMs < kLimitMs - kEdgeMs) {
        EXPECT_FALSE(lost);
    }
    if (late.delayMs > kLimitMs + kEdgeMs) {
        EXPECT_TRUE(lost);
    }
    EXPECT_EQ(form->SBStatusUnit3->isChecked(), !lost);
    const bool statusLost = lost && late.command == "ATGR_";
    EXPECT_EQ(form->Edit6->text(), statusLost ? "445" : "445.25");
    EXPECT_EQ(form->Edit1->text(), lost ? "" : "192.168.1.10");
    std::vector<std::string> sent = {"ATDR_", "ATGR_", "ATGIP_"};
    if (statusLost)
        sent.pop_back();
    EXPECT_EQ(Received(3), sent);
}

INSTANTIATE_TEST_SUITE_P(Delays, DemodulatorLateReply,
                         ::testing::ValuesIn(Sweep({"ATGR_", "ATGIP_"})), CaseName);

} // namespace
} // namespace extest
