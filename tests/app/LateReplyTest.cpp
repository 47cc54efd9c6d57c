// A base station that answers one command of the connection late, swept over a range of
// delays a few milliseconds apart: every value the connection shows is its own command's, and
// the base never receives two commands run together.

#include "WindowsFixture.h"

#include "link/LinkWorker.h"

#include <QEventLoop>
#include <QTimer>

#include <string>

namespace {

struct LateCase {
    std::string command; // answered late
    int delayMs;
};

// True when text holds the start of a second command after its first character.
bool RunsTwoCommandsTogether(const std::string& text) {
    for (const char* head : {"GET_", "SET_", "OFF_", "ON_"})
        if (text.find(head, 1) != std::string::npos)
            return true;
    return false;
}

class BaseLateReply : public SimulatedWindowsFixture,
                      public ::testing::WithParamInterface<LateCase> {
protected:
    void SetUp() override {
        base = &simulator->AddBase(1);
        StartUpWithSimulator();
    }

    sim::BaseStation* base = nullptr;
};

TEST_P(BaseLateReply, EveryValueShownIsItsOwnCommands) {
    base->SetPowerLevels(3, 6);
    base->SetRate(95);
    base->SetSerialNumber("87654321");
    base->SetSkp(5); // replaced by 50: "SET_SKP:050" goes out before "GET_US"
    base->SetUartSpeed("57600");
    base->SetTemperatureThreshold("65");
    base->DelayNextReply(GetParam().command, std::chrono::milliseconds(GetParam().delayMs));
    QString uartSpeed;
    QObject::connect(windows->baseConnection.get(), &app::BaseConnection::UartSpeedRead,
                     [&](const QString& text) { uartSpeed = text; });

    windows->Form1->SBStatusBase->click();
    orv::WaitForJobs();

    const orv::Console& c = windows->console;
    EXPECT_TRUE(c.base.Connected());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(c.BasePowerLevel, 3);
    EXPECT_EQ(c.SubscriberPowerLevel, 6);
    EXPECT_TRUE(windows->Form1->RB_Rate2->isChecked());
    EXPECT_EQ(c.base.Identity().serialNumber, "87654321");
    EXPECT_EQ(c.FirmwareVersion, 4);
    EXPECT_EQ(c.SkpSetting, 50);
    EXPECT_EQ(uartSpeed, "57600");
    EXPECT_EQ(base->Skp(), 50);
    for (const sim::Request& request : base->Requests())
        EXPECT_FALSE(RunsTwoCommandsTogether(request.bytes)) << request.bytes;
}

std::vector<LateCase> Sweep() {
    std::vector<LateCase> cases;
    for (const char* command : {"OFF_WORK", "SET_NUM_ABN:01", "SET_SKP:050"})
        for (const int delay : {995, 1004, 1011, 1060, 1093, 1099, 1106, 1113, 1120, 1180, 1300})
            cases.push_back({command, delay});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Delays, BaseLateReply, ::testing::ValuesIn(Sweep()),
                         [](const ::testing::TestParamInfo<LateCase>& row) {
                             std::string name = row.param.command;
                             for (char& ch : name)
                                 if (ch == ':' || ch == '_')
                                     ch = 'x';
                             return name + "_" + std::to_string(row.param.delayMs);
                         });

} // namespace
