// What each change of a device link leaves behind and announces: a device that stopped
// answering closes its port and starts the watch for its return (the Lost announcement), a
// base connection that stopped half-way or an operator's disconnection does not.

#include "link/BaseLink.h"

#include "common/VirtualClock.h"
#include "link/MemoryLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Change = orv::DeviceLink::Change;

// The two signals are kept apart because a change to Lost can be announced without the Lost
// signal, as the Abandoned case shows.
struct Heard {
    std::vector<Change> changes;
    std::vector<int> lostOn;
};

// Where this is called decides what is heard: after Identified() the list starts empty, before it
// Identified is the first entry. The lambdas hold references, so `heard` must still exist whenever
// the link announces something.
void Listen(orv::DeviceLink& link, Heard& heard) {
    QObject::connect(&link, &orv::DeviceLink::Changed,
                     [&heard, &link](Change change, orv::Device device) {
                         EXPECT_EQ(device, link.Which());
                         heard.changes.push_back(change);
                     });
    QObject::connect(&link, &orv::DeviceLink::Lost, [&heard, &link](orv::Device device, int com) {
        EXPECT_EQ(device, link.Which());
        heard.lostOn.push_back(com);
    });
}

// The action is a plain function pointer, so its lambda cannot capture and has to carry its port
// number as a literal.
struct Case {
    const char* name;
    void (*act)(orv::BaseLink& base);
    bool connected, polled, radioLinkOn, portOpen;
    std::vector<Change> changes;
    std::vector<int> lostOn;
};

// The Disconnected case leaves the port open but ends the polling, while Closed drops only the
// connected flag and leaves the port object to its caller. StoppedAnswering keeps the polling on,
// and it alone sends the Lost signal, with the port number it was given.
const Case kCases[] = {
    {"StoppedAnswering",
     [](orv::BaseLink& b) { b.StoppedAnswering(7); },
     false,
     true,
     false,
     false,
     {Change::Lost},
     {7}},
    {"Abandoned",
     [](orv::BaseLink& b) { b.Abandoned(); },
     false,
     false,
     false,
     false,
     {Change::Lost},
     {}},
    {"Disconnected",
     [](orv::BaseLink& b) { b.Disconnected(); },
     false,
     false,
     false,
     true,
     {Change::Disconnected},
     {}},
    {"Closed", [](orv::BaseLink& b) { b.Closed(); }, false, true, true, true, {Change::Closed}, {}},
};

class BaseLinkChange : public testing::TestWithParam<Case> {};

// The link is first brought up with an open port and the radio link on, so a false in those
// columns is the work of the action. The port number is set after the handle is assigned, as the
// assignment replaces the port's contents.
TEST_P(BaseLinkChange, LeavesTheFlagsAndAnnouncesOnlyWhatHappened) {
    const Case& c = GetParam();
    test::VirtualClock clock;
    test::MemoryDevice device(clock);
    orv::BaseLink base;
    base.Port() = device.Handle();
    base.Port().number = 7;
    base.Identified();
    base.SetRadioLinkOn(true);
    Heard heard;
    Listen(base, heard);

    c.act(base);
    EXPECT_EQ(base.Connected(), c.connected);
    EXPECT_EQ(base.Polled(), c.polled);
    EXPECT_EQ(base.RadioLinkOn(), c.radioLinkOn);
    EXPECT_EQ(!base.Port().empty(), c.portOpen);
    EXPECT_EQ(heard.changes, c.changes);
    EXPECT_EQ(heard.lostOn, c.lostOn);
}

INSTANTIATE_TEST_SUITE_P(Changes, BaseLinkChange, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                             // The case name becomes part of the test's name, so it must be unique
                             // and made of characters allowed in an identifier.
                             return param.param.name;
                         });

// The port is empty once the link is lost, so the number in the announcement has to come from the
// argument, here 5. The identity is set after Identified() and must survive the loss.
TEST(DeviceLink, TheSerialNumberOfALostDeviceOutlivesItsConnection) {
    test::VirtualClock clock;
    test::MemoryDevice device(clock);
    orv::DeviceLink subscriber(orv::Device::Subscriber);
    Heard heard;
    Listen(subscriber, heard);
    subscriber.Port() = device.Handle();
    subscriber.Identified();
    subscriber.SetIdentity({.serialNumber = "00012345", .firmware = "7"});

    subscriber.StoppedAnswering(5);
    EXPECT_FALSE(subscriber.Connected());
    EXPECT_TRUE(subscriber.Port().empty());
    EXPECT_EQ(heard.changes, (std::vector<Change>{Change::Identified, Change::Lost}));
    EXPECT_EQ(heard.lostOn, std::vector<int>{5});
    // The watch for its return asks for the same device by it.
    EXPECT_EQ(subscriber.Identity().serialNumber, "00012345");
}

} // namespace
