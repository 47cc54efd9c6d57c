// The subscriber and the demodulator are looked for first where they were found last time; a
// remembered port that now holds another device is refused like any other and the scan goes on.

#include "ExtendedFixture.h"

#include "console/RememberedPorts.h"

#include "link/LinkWorker.h"

#include <filesystem>

namespace extest {
namespace {

struct RememberedCase {
    const char* name;
    bool subscriber; // else the demodulator
    int remembered;
    // Ports in the order the scan must try them; the last one is where the device answers.
    std::vector<int> tried;
    int found;
};

class RememberedPortScan : public ExtendedFixture,
                           public ::testing::WithParamInterface<RememberedCase> {};

TEST_P(RememberedPortScan, AreTriedFirst) {
    const RememberedCase& c = GetParam();
    const QString device = c.subscriber ? "subscriber" : "demodulator";
    sim->AddBase(1);
    sim->AddSubscriber(2);
    sim->AddDemodulator(3);
    Start();
    // Both calls must come before the click, because the scan it starts is what uses the
    // remembered port.
    orv::SetRememberingPorts(true);
    orv::RememberPort(device, c.remembered);

    (c.subscriber ? form->SBStatusSlave : form->SBStatusUnit3)->click();
    orv::WaitForJobs();

    EXPECT_TRUE(c.subscriber ? console.subscriber.Connected() : console.demodulator.Connected());
    std::vector<int> tried;
    // The last word of each attempt's log line is the port, so "Підключаємося до порту № - 3"
    // gives 3.
    for (const QString& line : LogLines())
        if (line.startsWith("Підключаємося до порту № - "))
            tried.push_back(line.section(' ', -1).toInt());
    EXPECT_EQ(tried, c.tried);
    // A successful scan stores the port it ended on: 3 becomes 2 once the subscriber is found on
    // COM2.
    EXPECT_EQ(orv::RememberedPort(device), c.found);
}

// The remembered port goes first and the others follow in ascending order without repeating it.
// With 3 remembered for the subscriber, the demodulator there is refused, then 1 and 2 are tried.
const RememberedCase kCases[] = {
    {"SubscriberWhereItWas", true, 2, {2}, 2},
    {"SubscriberPortNowHoldsTheDemodulator", true, 3, {3, 1, 2}, 2},
    {"DemodulatorWhereItWas", false, 3, {3}, 3},
    {"DemodulatorPortNowHoldsTheBase", false, 1, {1, 2, 3}, 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, RememberedPortScan, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

class PortNaming : public ExtendedFixture {};

TEST_F(PortNaming, TheScanListNamesEachPortInItsToolTip) {
    sim->AddBase(1);
    sim->AddSubscriber(2);
    Start();

    form->SBStatusSlave->click();
    orv::WaitForJobs();

    const QComboBox& list = *form->CBComUnit2;
    // Entry 0 is the base's port and entry 1 the subscriber's, so index 1 below means COM2.
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.itemText(1), "2") << "the entry itself stays the number";
    // COM2 in the simulator's port folder is a link to a terminal; the tool tip must name that
    // terminal.
    const std::string target = std::filesystem::read_symlink(sim->PortDir() + "/COM2");
    EXPECT_EQ(list.itemData(1, Qt::ToolTipRole).toString(),
              QString::fromStdString("COM2 — " + target));
}

} // namespace
} // namespace extest
