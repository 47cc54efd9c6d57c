// The Win32 serial back-end against a live peer: ORVENNA_ECHO_COM names a port whose other end
// echoes every byte and vanishes on "!hangup" (test.sh maps it to a pseudo-terminal under Wine).

#include "link/Deadline.h"
#include "link/PortNames.h"
#include "link/SerialPort.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <windows.h>

namespace orv {
namespace {

long long ElapsedMs(long long startNs) {
    return (MonotonicNs() - startNs) / 1000000;
}

// Wine opens a COM port for any number of callers: it does not apply share modes to devices.
bool UnderWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

class SerialPortWin32Test : public ::testing::Test {
protected:
    void SetUp() override {
        const char* com = std::getenv("ORVENNA_ECHO_COM");
        echoPort = com ? std::atoi(com) : 0;
        if (echoPort <= 0)
            GTEST_SKIP() << "ORVENNA_ECHO_COM names no port with an echoing peer";
    }
    void TearDown() override { CloseComPort(port); }

    // Reads until `size` bytes are in or five reads came back.
    std::string ReadUpTo(size_t size) {
        std::string got;
        char buffer[600];
        for (int i = 0; i < 5 && got.size() < size; ++i) {
            const int n = ReadComPort(port, buffer, static_cast<int>(sizeof buffer));
            got.append(buffer, static_cast<size_t>(n));
        }
        return got;
    }

    PortMap ports;
    PortHandle port;
    int echoPort = 0;
};

TEST_F(SerialPortWin32Test, SystemNamesAndFailedOpens) {
    EXPECT_EQ(ports.Path(1), "\\\\.\\COM1");
    EXPECT_EQ(ports.Path(63), "\\\\.\\COM63");
    EXPECT_EQ(ports.Path(64), "");
    EXPECT_EQ(ports.Path(0), "");

    port.fd = 12345; // a stale value that must survive
    EXPECT_FALSE(OpenComPort(ports, 0, port, ComBaudRate));
    EXPECT_EQ(port.fd, 12345);
    port.fd = -1;

    EXPECT_FALSE(OpenComPort(ports, 63, port, ComBaudRate)) << "no such port here";
    EXPECT_TRUE(port.empty());
    EXPECT_FALSE(OpenComPort(ports, echoPort, port, 12345)) << "not a speed the console uses";
    EXPECT_TRUE(port.empty());
    EXPECT_TRUE(ComPortIsFree(ports, echoPort)) << "a failed configuration must not hold the port";

    char byte = 0;
    EXPECT_FALSE(WriteComPort(port, "x", 1));
    EXPECT_EQ(ReadComPort(port, &byte, 1), 0);
    EXPECT_FALSE(CloseComPort(port));
}

TEST_F(SerialPortWin32Test, OpenIsExclusiveAndCloseReleases) {
    for (const int baud : {ComBaudRate, DemodulatorBaud}) {
        ASSERT_TRUE(OpenComPort(ports, echoPort, port, baud)) << baud;
        if (!UnderWine()) {
            PortHandle second;
            EXPECT_FALSE(OpenComPort(ports, echoPort, second, baud)) << "held port opened twice";
            EXPECT_FALSE(ComPortIsFree(ports, echoPort));
        }
        EXPECT_TRUE(CloseComPort(port));
        EXPECT_TRUE(port.empty());
        EXPECT_TRUE(ComPortIsFree(ports, echoPort));
    }
}

TEST_F(SerialPortWin32Test, ReadTimeOuts) {
    ASSERT_TRUE(OpenComPort(ports, echoPort, port, ComBaudRate));
    char buffer[500];
    long long start = MonotonicNs();
    EXPECT_EQ(ReadComPort(port, buffer, 100), 0);
    long long ms = ElapsedMs(start);
    EXPECT_GE(ms, 100) << "100 × 1 + 10 ms with nothing arriving";
    EXPECT_LT(ms, 600);

    ASSERT_TRUE(WriteComPort(port, "HELLO", 5));
    start = MonotonicNs();
    EXPECT_EQ(ReadComPort(port, buffer, 500), 5);
    EXPECT_LT(ElapsedMs(start), 350) << "the interval time-out, not the 510 ms total, ends it";
    EXPECT_EQ(std::string(buffer, 5), "HELLO");
}

TEST_F(SerialPortWin32Test, BinaryBytesPassUnchangedAndPurgeEmptiesInput) {
    ASSERT_TRUE(OpenComPort(ports, echoPort, port, ComBaudRate));
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    all += std::string("\xFF\xFF\xFF\x00\xFF\x00", 6);
    ASSERT_TRUE(WriteComPort(port, all.data(), static_cast<int>(all.size())));
    EXPECT_EQ(ReadUpTo(all.size()), all);
    EXPECT_FALSE(port.lineError);
    EXPECT_FALSE(port.vanished);

    ASSERT_TRUE(WriteComPort(port, "stale", 5));
    char buffer[100];
    const long long start = MonotonicNs();
    while (ElapsedMs(start) < 100) { // let the echo arrive without reading it
    }
    PurgeComInput(port);
    EXPECT_EQ(ReadComPort(port, buffer, 100), 0);
}

// The exchanges read a reply a byte at a time: what the driver holds is taken in one read and
// handed out in order; a purge drops what was taken ahead too, and a wait for input sees it.
TEST_F(SerialPortWin32Test, ByteByByteReadsGetTheLineInOrderAndPurgeDropsWhatWasReadAhead) {
    ASSERT_TRUE(OpenComPort(ports, echoPort, port, ComBaudRate));
    const std::string line = "STATE:MST_ON,127,35\r\n";
    ASSERT_TRUE(WriteComPort(port, line.data(), static_cast<int>(line.size())));
    const long long start = MonotonicNs();
    while (ElapsedMs(start) < 100) { // the whole echo waits in the driver
    }
    std::string got;
    char byte = 0;
    ASSERT_EQ(ReadComPort(port, &byte, 1), 1);
    got += byte;
    EXPECT_EQ(WaitComInput(port, Deadline(0)), InputWait::Input) << "the rest, taken ahead";
    while (got.size() < line.size() && ReadComPort(port, &byte, 1) == 1)
        got += byte;
    EXPECT_EQ(got, line);
    EXPECT_EQ(ReadComPort(port, &byte, 1), 0) << "nothing more than the line";

    ASSERT_TRUE(WriteComPort(port, "stale", 5));
    const long long again = MonotonicNs();
    while (ElapsedMs(again) < 100) {
    }
    ASSERT_EQ(ReadComPort(port, &byte, 1), 1);
    EXPECT_EQ(byte, 's');
    PurgeComInput(port);
    EXPECT_EQ(WaitComInput(port, Deadline(50)), InputWait::Quiet);
    EXPECT_EQ(ReadComPort(port, &byte, 1), 0);
}

TEST_F(SerialPortWin32Test, WaitForInputTellsQuietFromInput) {
    ASSERT_TRUE(OpenComPort(ports, echoPort, port, ComBaudRate));
    long long start = MonotonicNs();
    EXPECT_EQ(WaitComInput(port, Deadline(50)), InputWait::Quiet);
    EXPECT_GE(ElapsedMs(start), 45);

    ASSERT_TRUE(WriteComPort(port, "late", 4));
    start = MonotonicNs();
    EXPECT_EQ(WaitComInput(port, Deadline(1000)), InputWait::Input);
    EXPECT_LT(ElapsedMs(start), 500);
    EXPECT_EQ(ReadUpTo(4), "late");
    PortHandle empty;
    EXPECT_EQ(WaitComInput(empty, Deadline(1000)), InputWait::Event);
}

// Last: the peer is gone afterwards.
TEST_F(SerialPortWin32Test, ZVanishedDeviceGivesNothingAtOnce) {
    ASSERT_TRUE(OpenComPort(ports, echoPort, port, ComBaudRate));
    ASSERT_TRUE(WriteComPort(port, "!hangup", 7));
    char buffer[256];
    const long long start = MonotonicNs();
    for (int i = 0; i < 100 && !port.vanished; ++i)
        EXPECT_EQ(ReadComPort(port, buffer, 256), 0);
    EXPECT_TRUE(port.vanished);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ReadComPort(port, buffer, 256), 0);
    EXPECT_LT(ElapsedMs(start), 1500) << "a vanished device must not wait out time-outs";
    EXPECT_TRUE(WriteComPort(port, "x", 1));
}

} // namespace
} // namespace orv
