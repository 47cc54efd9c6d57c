// The serial port layer against real pseudo-terminals.

#include "PtyPeer.h"

#include "common/TempDir.h"

#include "console/PortScan.h"
#include "link/Deadline.h"
#include "link/PortNames.h"
#include "link/SerialPort.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace orv {
namespace {

using test::ElapsedMs;
using test::PtyPeer;
using ::test::TempDir;

// Runs the port calls against a pseudo-terminal standing in for a device. The fixture's map turns
// port n into COMn inside a temporary directory, and a PtyPeer built with that directory and
// number publishes its terminal there, so a test creates the peer before it opens the port. The
// tests share one handle, which TearDown closes even when an ASSERT has ended the test early.
// Timed tests take MonotonicNs() just before the call and check ElapsedMs() after it. The
// PortNamesTest cases at the end need no device, as they check just the paths and directory a
// PortMap yields.
class SerialPortTest : public ::testing::Test {
protected:
    void TearDown() override { CloseComPort(port); }
    TempDir dir;
    // Must stay declared after dir, whose path its initializer reads.
    PortMap ports{dir.Path()};
    PortHandle port;
};

TEST_F(SerialPortTest, PortZeroFailsWithoutTouchingTheHandle) {
    port.fd = 12345; // a stale value that must survive
    EXPECT_FALSE(OpenComPort(ports, 0, port, ComBaudRate));
    EXPECT_EQ(port.fd, 12345);
    // Clears the made-up descriptor before TearDown hands the handle to CloseComPort.
    port.fd = -1;
}

TEST_F(SerialPortTest, MissingDeviceAndNonTerminalFail) {
    EXPECT_FALSE(OpenComPort(ports, 5, port, ComBaudRate));
    EXPECT_TRUE(port.empty());
    // A file that opens but takes no line settings.
    std::filesystem::create_symlink("/dev/null", dir.Path() + "/COM6");
    EXPECT_FALSE(OpenComPort(ports, 6, port, ComBaudRate));
    EXPECT_TRUE(port.empty());
    // A port counts as free here though it refuses line settings, so ComPortIsFree does not
    // promise that OpenComPort will succeed.
    EXPECT_TRUE(ComPortIsFree(ports, 6)) << "a failed configuration must not leave the port held";
}

TEST_F(SerialPortTest, EmptyHandleNeitherWritesNorReads) {
    char byte = 0;
    EXPECT_FALSE(WriteComPort(port, "x", 1));
    EXPECT_EQ(ReadComPort(port, &byte, 1), 0);
    EXPECT_FALSE(CloseComPort(port));
    EXPECT_TRUE(port.empty());
}

TEST_F(SerialPortTest, OpenIsExclusiveAndCloseReleases) {
    PtyPeer peer(dir.Path(), 3);
    ASSERT_TRUE(OpenComPort(ports, 3, port, ComBaudRate));
    PortHandle second;
    // Terminal exclusive mode (TIOCEXCL) does not stop root on Linux, so it cannot satisfy this
    // check alone when the tests run as root.
    EXPECT_FALSE(OpenComPort(ports, 3, second, ComBaudRate)) << "held port opened twice (root too)";
    EXPECT_FALSE(ComPortIsFree(ports, 3));
    EXPECT_TRUE(CloseComPort(port));
    EXPECT_TRUE(port.empty());
    EXPECT_TRUE(ComPortIsFree(ports, 3));
}

TEST_F(SerialPortTest, ReadWithNothingArrivingEndsAfterItsTotalTimeOut) {
    PtyPeer peer(dir.Path(), 1);
    ASSERT_TRUE(OpenComPort(ports, 1, port, ComBaudRate));
    char buffer[100];
    const long long start = MonotonicNs();
    EXPECT_EQ(ReadComPort(port, buffer, 100), 0);
    const long long ms = ElapsedMs(start);
    EXPECT_GE(ms, 105); // 100 × 1 + 10 ms
    EXPECT_LT(ms, 600);
}

TEST_F(SerialPortTest, ReadEndsShortlyAfterTheLastByte) {
    PtyPeer peer(dir.Path(), 1);
    ASSERT_TRUE(OpenComPort(ports, 1, port, ComBaudRate));
    peer.Send("HELLO");
    char buffer[500];
    const long long start = MonotonicNs();
    // Asking for 500 bytes sets the total at 500 × 1 + 10 = 510 ms, far enough above the 350 ms
    // limit to tell which time-out ended the read.
    EXPECT_EQ(ReadComPort(port, buffer, 500), 5);
    EXPECT_LT(ElapsedMs(start), 350) << "the interval time-out, not the 510 ms total, ends it";
    EXPECT_EQ(std::string(buffer, 5), "HELLO");
}

TEST_F(SerialPortTest, BinaryBytesPassUnchanged) {
    PtyPeer peer(dir.Path(), 1);
    ASSERT_TRUE(OpenComPort(ports, 1, port, ComBaudRate));
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    all += "\xFF\xFF\xFF\x00\xFF"; // runs of 0xFF and 0xFF 0x00 look like driver marks
    all.push_back('\0');
    peer.Send(all);
    std::string got;
    char buffer[600];
    // One read may return before everything has arrived, so the pieces are joined; five tries keep
    // the test finite if bytes go missing.
    for (int i = 0; i < 5 && got.size() < all.size(); ++i) {
        const int n = ReadComPort(port, buffer, static_cast<int>(sizeof buffer));
        got.append(buffer, static_cast<size_t>(n));
    }
    EXPECT_EQ(got, all);
    // Data bytes of 0xFF, even followed by zero, must not be reported as a line fault.
    EXPECT_FALSE(port.lineError);

    // The explicit length, 3 bytes plus the 7 of " binary", keeps the leading zero, at which a
    // plain C string would end.
    const std::string out = std::string("\x00\xFF\x80 binary", 10);
    EXPECT_TRUE(WriteComPort(port, out.data(), static_cast<int>(out.size())));
    // The peer records on its own thread, so the bytes may not be there yet when the write
    // returns.
    ASSERT_TRUE(peer.WaitForBytes(out.size(), 1000));
    EXPECT_EQ(peer.Received(), out);
}

TEST_F(SerialPortTest, VanishedDeviceGivesNothingAtOnce) {
    auto peer = std::make_unique<PtyPeer>(dir.Path(), 2);
    ASSERT_TRUE(OpenComPort(ports, 2, port, ComBaudRate));
    peer->HangUp();
    char buffer[256];
    const long long start = MonotonicNs();
    // Waiting out 256 × 1 + 10 = 266 ms per read would take 26.6 s for the hundred.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ReadComPort(port, buffer, 256), 0);
    EXPECT_LT(ElapsedMs(start), 400) << "a vanished device must not wait out time-outs";
    EXPECT_TRUE(port.vanished);
    // Writing to a vanished device still reports success, unlike writing to an empty handle; the
    // loss shows in port.vanished.
    EXPECT_TRUE(WriteComPort(port, "x", 1));
}

TEST_F(SerialPortTest, WaitForInputEndsOnInputHangUpOrDeadline) {
    auto peer = std::make_unique<PtyPeer>(dir.Path(), 3);
    ASSERT_TRUE(OpenComPort(ports, 3, port, ComBaudRate));
    long long start = MonotonicNs();
    EXPECT_EQ(WaitComInput(port, Deadline(50)), InputWait::Quiet);
    EXPECT_GE(ElapsedMs(start), 45);

    peer->Send("late");
    start = MonotonicNs();
    EXPECT_EQ(WaitComInput(port, Deadline(1000)), InputWait::Input);
    EXPECT_LT(ElapsedMs(start), 500);
    // Drops the unread "late", which could otherwise end the next wait as Input and hide a missed
    // hang-up.
    PurgeComInput(port);

    peer->HangUp();
    start = MonotonicNs();
    EXPECT_NE(WaitComInput(port, Deadline(1000)), InputWait::Quiet) << "a hang-up ends the wait";
    EXPECT_LT(ElapsedMs(start), 500);
    PortHandle empty;
    EXPECT_EQ(WaitComInput(empty, Deadline(1000)), InputWait::Event);
}

TEST_F(SerialPortTest, ScanListsFreePortsButNotOneTheConsoleHolds) {
    // Port 1 is free, port 4 gets held below, and 64 has a device but lies past the numbers
    // scanned, so "1" alone is expected.
    PtyPeer one(dir.Path(), 1), four(dir.Path(), 4), sixtyFour(dir.Path(), 64);
    ASSERT_TRUE(OpenComPort(ports, 4, port, ComBaudRate));

    // Inside this struct, ports is its own list and hides the fixture's map. The "stale" entry,
    // like "old line" in the log, must be gone after the scan.
    struct Recorder : PortList {
        void Clear() override { ports.clear(); }
        void Add(const QString& text) override { ports.push_back(text); }
        QStringList ports{"stale"};
    } list;
    ExchangeLog log;
    log.AppendLogLine("old line");
    ScanComPorts(ports, list, log);

    EXPECT_EQ(list.ports, QStringList{"1"});
    QStringList lines;
    for (const LogLine& line : log.Lines())
        lines << line.text;
    EXPECT_EQ(lines,
              (QStringList{"Визначаємо перелік вільних COM-портів", "", "ComPort № - 1", ""}));
}

// The numbers run through three device families: 17 begins ttyACM and 33 begins ttyS, so 63 gives
// 63 − 33 = 30. Outside 1 to 63 the path is empty.
TEST(PortNamesTest, FixedMappingIsStable) {
    const PortMap system;
    EXPECT_EQ(system.Path(1), "/dev/ttyUSB0");
    EXPECT_EQ(system.Path(16), "/dev/ttyUSB15");
    EXPECT_EQ(system.Path(17), "/dev/ttyACM0");
    EXPECT_EQ(system.Path(33), "/dev/ttyS0");
    EXPECT_EQ(system.Path(63), "/dev/ttyS30");
    EXPECT_EQ(system.Path(64), "");
    EXPECT_EQ(system.Path(0), "");
    EXPECT_EQ(PortMap("/tmp/x").Path(7), "/tmp/x/COM7");
}

TEST(PortNamesTest, EnvironmentNamesTheDirectoryOnlyWhenNoneIsGiven) {
    ::setenv("ORVENNA_PORT_DIR", "/tmp/env", 1);
    // A failed EXPECT does not leave the test, so the variable is still unset below and cannot
    // leak into later tests.
    EXPECT_EQ(PortMap::WithEnvironment("").Directory(), "/tmp/env");
    EXPECT_EQ(PortMap::WithEnvironment("/tmp/given").Directory(), "/tmp/given");
    ::unsetenv("ORVENNA_PORT_DIR");
    EXPECT_EQ(PortMap::WithEnvironment("").Directory(), "");
}

} // namespace
} // namespace orv
