// Faults a test switches on, reply overrides, and unplugging the device.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

#include "SimFixture.h"
#include "sim/Chaos.h"

namespace simtest {
namespace {

using Clock = std::chrono::steady_clock;

// Switches faults on through the device objects and watches their effect through ordinary client
// ports. Most tests also check the other side: what the fault must not touch, or that the device
// answers normally once it is over. Waits come in pairs around a set delay, one too short to see
// the reply and one long enough.
class FaultTest : public SimFixture {};

TEST_F(FaultTest, SilentDeviceRecordsButNeverAnswers) {
    auto port = Open(1);
    base_->SetSilent(true);
    port->Write("GET_TYPE\n");
    EXPECT_EQ(port->ReadFor(Ms(300)), "");
    // The command is still received and recorded; only the answer is held back.
    ASSERT_TRUE(base_->WaitForRequests(1, Ms(100)));
    EXPECT_EQ(base_->Requests()[0].bytes, "GET_TYPE\n");
    base_->ClearFaults();
    EXPECT_EQ(port->Ask("GET_TYPE\n"), "FR_HOPP_MASTER\r\n");
}

TEST_F(FaultTest, OneLateReplyLetsLaterRepliesGoFirst) {
    auto port = Open(1);
    // Applies to the next GET_STATE reply alone. Nothing arrives in the first 150 ms, GET_TYPE is
    // answered meanwhile, and the late line follows after about 400 ms.
    base_->DelayNextReply("GET_STATE", Ms(400));
    port->Write("GET_STATE\n");
    EXPECT_EQ(port->ReadLine(Ms(150)), "");
    EXPECT_EQ(port->Ask("GET_TYPE\n"), "FR_HOPP_MASTER\r\n") << "not held behind the late one";
    EXPECT_EQ(port->ReadLine(Ms(1000)), "MST_OFF\r\n");
    EXPECT_EQ(port->Ask("GET_STATE\n"), "MST_OFF\r\n") << "late once only";
}

TEST_F(FaultTest, ChaosSwitchesFaultsAndLeavesEveryDeviceWhole) {
    // Lives outside the block because the callback writes to it; it is read only after chaos has
    // been destroyed.
    std::vector<std::string> switches;
    {
        sim::Chaos chaos({base_, subscriber_, demodulator_}, 100, 7,
                         [&switches](const std::string& line) { switches.push_back(line); });
        std::this_thread::sleep_for(Ms(1500));
    }
    EXPECT_GE(switches.size(), 5u);
    // The same seed gives the same sequence.
    std::vector<std::string> again;
    {
        sim::Chaos chaos({base_, subscriber_, demodulator_}, 100, 7,
                         [&again](const std::string& line) { again.push_back(line); });
        std::this_thread::sleep_for(Ms(600));
    }
    // The second run is shorter, so it may log fewer switches than the first. Only the first two
    // are compared, and this check makes sure they exist.
    ASSERT_GE(again.size(), 2u);
    EXPECT_EQ(again[0], switches[0]);
    EXPECT_EQ(again[1], switches[1]);
    // Once it is gone every device is plugged in and answers.
    EXPECT_TRUE(base_->IsPlugged() && subscriber_->IsPlugged() && demodulator_->IsPlugged());
    // The temporary client closes at the end of the statement, which leaves the port free again.
    EXPECT_EQ(Open(1)->Ask("GET_TYPE\n"), "FR_HOPP_MASTER\r\n");
    EXPECT_EQ(Open(2)->Ask("GET_TYPE\n"), "FR_HOPP_SLAVE\r\n");
}

TEST_F(FaultTest, DelayedReplyComesAfterTheDelay) {
    auto port = Open(2);
    subscriber_->SetReplyDelay(Ms(300));
    // Taken before the write, so the measured time includes the device's full 300 ms. The first
    // read gives up after 200 ms and must not have consumed anything.
    const auto start = Clock::now();
    port->Write("GET_TYPE\n");
    EXPECT_EQ(port->ReadLine(Ms(200)), "");
    EXPECT_EQ(port->ReadLine(Ms(1000)), "FR_HOPP_SLAVE\r\n");
    EXPECT_GE(Clock::now() - start, Ms(300));
}

TEST_F(FaultTest, HalfLineThenSilence) {
    auto port = Open(1);
    base_->SetHalfLine(true);
    port->Write("GET_POW_MST");
    // The full reply, MST POW:5 with its line end, has 11 characters; half of that, rounded down,
    // is 5.
    EXPECT_EQ(port->ReadFor(Ms(200)), "MST P");
}

TEST_F(FaultTest, VideoErrorsForTheNextCommandsOnly) {
    auto port = Open(1);
    // The count goes down only with video commands: GET_STATE leaves it at 2, two frequency
    // commands use it up, and the third is accepted.
    base_->FailVideoCommands(2);
    EXPECT_EQ(port->Ask("GET_STATE"), "MST_OFF\r\n"); // not a video command: unaffected
    EXPECT_EQ(port->Ask("VL_SET_FREQ:1350000"), "ERR\r\n");
    EXPECT_EQ(port->Ask("VL_SET_FREQ:1350000"), "ERR\r\n");
    EXPECT_EQ(port->Ask("VL_SET_FREQ:1350000"), "OK FREQ\r\n");
}

TEST_F(FaultTest, GarbageRepliesHoldNulAndEightBitBytes) {
    auto port = Open(1);
    base_->SetGarbageReplies(true);
    // Garbage may contain a line end anywhere or none, so whatever follows the first read is
    // collected too.
    const std::string reply = port->Ask("GET_VERS", Ms(300)) + port->ReadFor(Ms(50));
    EXPECT_NE(reply.find('\0'), std::string::npos);
    EXPECT_NE(reply.find('\xFF'), std::string::npos);
    EXPECT_EQ(reply.find("Vers:"), std::string::npos);
}

TEST_F(FaultTest, IdentifiesAsAnotherDevice) {
    auto base = Open(1);
    auto demod = Open(3);
    base_->SetIdentity("FR_HOPP_SLAVE");
    demodulator_->SetIdentity("ATDRXXX");
    EXPECT_EQ(base->Ask("GET_TYPE\n"), "FR_HOPP_SLAVE\r\n");
    // Only the absence of the usual name is checked, so the rest of the reply is free to change.
    EXPECT_EQ(demod->Ask("ATDR_").find("ATDRSHD1"), std::string::npos);
}

TEST_F(FaultTest, ReplyOverrideReplacesOneCommandsReply) {
    auto port = Open(1);
    // An override is tied to one command: GET_POW_ABN still gives its own reply while GET_POW_MST
    // is replaced.
    base_->SetReplyOverride("GET_POW_MST", "MST POW:X\r\n");
    base_->SetReplyOverride("GET_SERV:", "SERV\r\n");
    base_->SetReplyOverride("GET_QVOL_PACK", "TRx:91 Rx:91 MRSSI=090 MUS 1 AUS 0\r\n");
    EXPECT_EQ(port->Ask("GET_POW_MST"), "MST POW:X\r\n");
    EXPECT_EQ(port->Ask("GET_POW_ABN"), "ABN POW:3\r\n");
    EXPECT_EQ(port->Ask("GET_QVOL_PACK"), "TRx:91 Rx:91 MRSSI=090 MUS 1 AUS 0\r\n");
    EXPECT_EQ(port->Ask("GET_SERV:"), "SERV\r\n");
    base_->SetReplyOverride("GET_STATE", ""); // no reply at all
    port->Write("GET_STATE");
    EXPECT_EQ(port->ReadFor(Ms(200)), "");
    // Removes a single override, and the real power shows again. The others stay until
    // ClearReplyOverrides, which also brings back the silenced GET_STATE.
    base_->ClearReplyOverride("GET_POW_MST");
    EXPECT_EQ(port->Ask("GET_POW_MST"), "MST POW:5\r\n");
    base_->ClearReplyOverrides();
    EXPECT_EQ(port->Ask("GET_STATE"), "MST_OFF\r\n");
}

TEST_F(FaultTest, UnplugHangsUpAndPlugGivesANewPort) {
    const std::string name = dir_ + "/COM1";
    auto port = Open(1);
    ASSERT_EQ(port->Ask("GET_TYPE\n"), "FR_HOPP_MASTER\r\n");

    base_->Unplug();
    // The client still has the port open when the device goes away, so it must notice the hang-up
    // on its existing descriptor.
    EXPECT_TRUE(port->SeesHangup(Ms(1000)));
    EXPECT_FALSE(std::filesystem::is_symlink(name));
    EXPECT_FALSE(base_->IsPlugged());
    char byte;
    // After a hang-up a read may report end of file or an error; both are accepted, but data is
    // not.
    EXPECT_LE(::read(port->Fd(), &byte, 1), 0);

    base_->Plug();
    ASSERT_TRUE(std::filesystem::is_symlink(name));
    EXPECT_EQ(std::filesystem::read_symlink(name).string(), base_->SlavePath());
    // The old client stays tied to the terminal that hung up, so a new one has to be opened by
    // name.
    auto again = Open(1);
    ASSERT_TRUE(again->IsOpen());
    EXPECT_EQ(again->Ask("GET_TYPE\n"), "FR_HOPP_MASTER\r\n");
}

TEST_F(FaultTest, ClosingThePortDoesNotHangUpTheDevice) {
    // Each round closes the only client of this test, and the next must find the device still
    // answering.
    for (int i = 0; i < 3; ++i) {
        auto port = Open(2);
        ASSERT_TRUE(port->IsOpen());
        EXPECT_EQ(port->Ask("GET_TYPE\n"), "FR_HOPP_SLAVE\r\n");
    }
}

bool IsExclusive(const std::string& path) {
    PortClient probe(path); // root opens an exclusive port anyway
    int exclusive = 0;
    // True only if the port could be opened and the flag was read and found set. The probe closes
    // again on return, so it does not hold the port itself.
    return probe.IsOpen() && ::ioctl(probe.Fd(), TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

TEST_F(FaultTest, ExclusiveModeEndsWhenTheHolderClosesThePort) {
    // The console locks the port and makes it exclusive; once it has closed the port, others
    // (not only root) must be able to open it again.
    const std::string name = dir_ + "/COM1";
    {
        auto port = Open(1);
        // LOCK_NB makes a lock held elsewhere fail at once instead of blocking the test.
        ASSERT_EQ(::flock(port->Fd(), LOCK_EX | LOCK_NB), 0);
        ASSERT_EQ(::ioctl(port->Fd(), TIOCEXCL), 0);
        // Gives the device time to clear the flag too early, which the next check would catch.
        std::this_thread::sleep_for(Ms(100));
        EXPECT_TRUE(IsExclusive(name)); // still held: stays exclusive
        EXPECT_EQ(port->Ask("GET_TYPE\n"), "FR_HOPP_MASTER\r\n");
    }
    bool cleared = false;
    // The flag is cleared some time after the close, not together with it, so this polls for up to
    // about 1 s.
    for (int i = 0; i < 100 && !cleared; ++i) {
        std::this_thread::sleep_for(Ms(10));
        cleared = !IsExclusive(name);
    }
    EXPECT_TRUE(cleared);
}

} // namespace
} // namespace simtest
