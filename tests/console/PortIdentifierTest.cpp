// Finding a device among the ports by its answer, against scripted devices on pseudo-terminals.

#include "link/PtyPeer.h"

#include "common/TempDir.h"

#include "console/PortIdentifier.h"
#include "journal/ExchangeLog.h"
#include "protocol/Commands.h"
#include "protocol/ReplyFields.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <filesystem>

#include <memory>
#include <vector>

namespace orv {
namespace {

using test::PtyPeer;
using ::test::TempDir;

// Runs a PortIdentifier against scripted peers on pseudo-terminals, so that ports are really
// opened, probed and closed. The peers and the PortMap share one temporary folder, through which a
// COM number leads to its peer. The scan tests call ListAndAnnounce first and then Identify, which
// walks that list, logs its steps and leaves the found device's port open in the fixture's handle.
// The Ask tests go straight to one port and check the answer, the serial number and a log that
// stays empty.
Reply ProbeType(PortHandle& port) {
    return ProbeExchange(port, kGetTypeProbe, kIdentifyReply);
}

// The texts differ from one another, so a log line tells which branch of the scan wrote it.
// openFailed is only a prefix: the port's number is put after it, as in "Нема підключення. COM
// Port № - 5". wrongTypeNext follows wrongType, while noReply stands alone.
constexpr DeviceProfile kProfile{
    .probe = ProbeType,
    .serialNumber = SerialNumber,
    .identity = kBaseIdentity,
    .lastPort = 8,
    .connecting = "Шукаємо ...",
    .openFailed = "Нема підключення. COM Port № - ",
    .noReply = "Нема відповіді.",
    .wrongType = "Тип пристрою не відповідає.",
    .wrongTypeNext = "Далі.",
    .found = "Знайдено.",
};

// The scan's list as plain entries, with the entry last chosen.
struct Entries : PortList, PortChoice {
    void Clear() override { entries.clear(); }
    void Add(const QString& text) override { entries << text; }
    int Count() const override { return static_cast<int>(entries.size()); }
    QString Entry(int index) const override { return entries.at(index); }
    void Choose(int index) override { chosen = index; }
    QStringList entries;
    // -1 until an entry is chosen, so a choice of the first entry, 0, can be told from none.
    int chosen = -1;
};

class PortIdentifierTest : public ::testing::Test {
protected:
    // A successful scan leaves port open on a peer, so it is closed here, before the peers and the
    // folder are destroyed. This also runs after tests that opened nothing.
    void TearDown() override { CloseComPort(port); }

    // A device on COMn that answers every request with reply (nothing when empty).
    PtyPeer& Device(int com, std::string reply) {
        // Peers are held by pointer so that a reference returned for an earlier device stays valid
        // when the vector grows.
        peers.push_back(std::make_unique<PtyPeer>(dir.Path(), com));
        // The responder keeps its own copy of reply, because it runs after this call has returned.
        if (!reply.empty())
            peers.back()->SetResponder(
                [reply](PtyPeer& peer, std::string_view) { peer.Send(reply); });
        return *peers.back();
    }
    QStringList Lines() const {
        QStringList lines;
        for (const LogLine& line : log.Lines())
            lines << line.text;
        return lines;
    }

    // The order of the members matters: ports takes the folder's path, and identifier takes ports
    // and log. Destruction runs backwards, so the folder goes last.
    TempDir dir;
    PortMap ports{dir.Path()};
    ExchangeLog log;
    PortIdentifier identifier{ports, log, kProfile};
    std::vector<std::unique_ptr<PtyPeer>> peers;
    Entries list;
    PortHandle port;
};

// One pass meets three outcomes: COM1 is silent, COM2 gives another type and COM4 gives the right
// one.
TEST_F(PortIdentifierTest, SilentAndWrongDevicesAreRefusedAndTheScanGoesOn) {
    Device(1, {});
    Device(2, "FR_HOPP_SLAVE\r\n");
    PtyPeer& base = Device(4, "FR_HOPP_MASTER\r\n");
    identifier.ListAndAnnounce(list);
    EXPECT_EQ(list.entries, (QStringList{"1", "2", "4"}));

    // The result is a COM number, but the choice is made by index: in the list 1, 2, 4 the port 4
    // is entry 2.
    ASSERT_EQ(identifier.Identify(list, port), 4);
    EXPECT_EQ(list.chosen, 2);
    EXPECT_FALSE(port.empty()) << "the device's port stays open";
    // A reply is logged with its line end kept, and the silent port gets no "Відповідь:" line.
    // "Шукаємо ..." is written once for the scan, not once for each port.
    EXPECT_EQ(Lines(), (QStringList{"Визначаємо перелік вільних COM-портів",
                                    "",
                                    "ComPort № - 1",
                                    "ComPort № - 2",
                                    "ComPort № - 4",
                                    "",
                                    "Шукаємо ...",
                                    "",
                                    "Підключаємося до порту № - 1",
                                    "COM Port № - 1",
                                    "",
                                    "Нема відповіді.",
                                    "",
                                    "Підключаємося до порту № - 2",
                                    "COM Port № - 2",
                                    "",
                                    "Відповідь:",
                                    "FR_HOPP_SLAVE\r\n",
                                    "Тип пристрою не відповідає.",
                                    "Далі.",
                                    "",
                                    "Підключаємося до порту № - 4",
                                    "COM Port № - 4",
                                    "",
                                    "Відповідь:",
                                    "FR_HOPP_MASTER\r\n",
                                    "Знайдено.",
                                    "",
                                    "COM порт № - 4",
                                    ""}));
    EXPECT_EQ(log.Lines().back().style.colour, LogColour::Green);
    EXPECT_EQ(base.TimesReceived("GET_TYPE\n"), 1u);
    // The refused ports were closed again.
    EXPECT_TRUE(ComPortIsFree(ports, 1));
    EXPECT_TRUE(ComPortIsFree(ports, 2));
}

TEST_F(PortIdentifierTest, VanishedPortsAreSkippedAndNothingFoundLeavesNoPortOpen) {
    Device(1, "FR_HOPP_SLAVE\r\n");
    // This port opens normally and closes only when the probe arrives, so it is reported as giving
    // no reply and not as a failed opening.
    Device(3, {}).SetResponder([](PtyPeer& peer, std::string_view) { peer.HangUp(); });
    PtyPeer& unplugged = Device(5, "FR_HOPP_MASTER\r\n");
    identifier.ListAndAnnounce(list);
    unplugged.HangUp(); // gone between the list and its turn
    // With its name gone COM5 cannot be opened, though the list still holds it. Its scripted reply
    // was the right one, so the result 0 comes from the lost port and not from a wrong type.
    std::filesystem::remove(dir.Path() + "/COM5");

    EXPECT_EQ(identifier.Identify(list, port), 0);
    EXPECT_TRUE(port.empty());
    const QStringList lines = Lines();
    EXPECT_TRUE(lines.contains("Нема відповіді.")) << "the port that hung up on the probe";
    EXPECT_TRUE(lines.contains("Нема підключення. COM Port № - 5"));
    EXPECT_FALSE(lines.contains("Знайдено."));
    EXPECT_TRUE(ComPortIsFree(ports, 1));
}

// The port where the device was found last time goes first; then the list's order, without
// trying it again.
struct TryFirstCase {
    const char* name;
    // A COM number, not an index; 0 stands for no remembered port.
    int tryFirst;
    std::vector<int> tried;
};

class PortIdentifierTryFirst : public PortIdentifierTest,
                               public ::testing::WithParamInterface<TryFirstCase> {};

TEST_P(PortIdentifierTryFirst, TriesTheRememberedPortFirst) {
    PtyPeer& subscriber = Device(1, "FR_HOPP_SLAVE\r\n");
    Device(2, "ATDRSHD1\r\n");
    Device(4, "FR_HOPP_MASTER\r\n");
    identifier.ListAndAnnounce(list);

    EXPECT_EQ(identifier.Identify(list, port, GetParam().tryFirst), 4);
    std::vector<int> tried;
    // The order of the attempts is read back from the log: the last field of "Підключаємося до
    // порту № - 4", split at spaces, gives 4.
    for (const QString& line : Lines())
        if (line.startsWith("Підключаємося до порту № - "))
            tried.push_back(line.section(' ', -1).toInt());
    EXPECT_EQ(tried, GetParam().tried);
    EXPECT_EQ(list.chosen, 2);
    // The probes COM1 received must match the attempts logged for it: none when COM4 is
    // remembered, and exactly one in the other cases.
    EXPECT_EQ(subscriber.TimesReceived("GET_TYPE\n"), std::count(tried.begin(), tried.end(), 1));
}

// With 1, 2 and 4 listed, a remembered 2 gives 2, 1, 4: it moves to the front and loses its later
// turn. A remembered 7 is not in the list, so it is not tried at all.
const TryFirstCase kTryFirstCases[] = {
    {"TheDeviceIsStillThere", 4, {4}},
    {"AnotherDeviceNowHoldsIt", 2, {2, 1, 4}},
    {"TheFirstPortIsTheUsualOrder", 1, {1, 2, 4}},
    {"NotListedAnyMore", 7, {1, 2, 4}},
    {"NothingRemembered", 0, {1, 2, 4}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PortIdentifierTryFirst, ::testing::ValuesIn(kTryFirstCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Asking one port without the scan: the same probe and identity, then the serial number of
// the device, nothing in the log, and the port closed again.
struct AskCase {
    const char* name;
    const char* reply; // the device's answer to all but "GET_SER_NUMB"; nullptr: no device on COM3
    bool heldByConsole;
    PortAnswer answer;
    const char* serial;
};

class PortIdentifierAsk : public PortIdentifierTest,
                          public ::testing::WithParamInterface<AskCase> {};

TEST_P(PortIdentifierAsk, AnswersWithoutALogLine) {
    const AskCase& c = GetParam();
    if (c.reply) {
        // The empty text makes Device install no responder, and the one set here tells the
        // requests apart by their first 12 characters, the length of GET_SER_NUMB. In the silent
        // case neither request is answered.
        Device(3, "").SetResponder(
            [reply = std::string(c.reply)](PtyPeer& peer, std::string_view request) {
                if (!reply.empty())
                    peer.Send(request.substr(0, 12) == "GET_SER_NUMB" ? "NUM:00012345\r\n" : reply);
            });
    }
    // A second handle on COM3 makes the opening inside Ask fail, which gives the same NotOpened as
    // a port with no device.
    PortHandle held;
    if (c.heldByConsole) {
        ASSERT_TRUE(OpenComPort(ports, 3, held, ComBaudRate));
    }

    // Starting from a leftover value shows that serial is overwritten even when there is no number
    // to give: those cases expect an empty string.
    std::string serial = "stale";
    EXPECT_EQ(identifier.Ask(3, "base", serial), c.answer);
    EXPECT_EQ(serial, c.serial);
    EXPECT_TRUE(log.Lines().empty());
    // Without a device peers is empty and back() must not be called; with the port held, Ask does
    // not get as far as the probe.
    if (c.reply && !c.heldByConsole) {
        EXPECT_EQ(peers.back()->TimesReceived("GET_TYPE\n"),
                  c.answer == PortAnswer::Silent ? 2u : 1u)
            << "a port that does not answer is asked again, as the scan does";
    }
    CloseComPort(held);
}

const AskCase kAskCases[] = {
    {"TheDevice", "FR_HOPP_MASTER\r\n", false, PortAnswer::Device, "00012345"},
    {"AnotherDevice", "FR_HOPP_SLAVE\r\n", false, PortAnswer::Other, ""},
    {"Silent", "", false, PortAnswer::Silent, ""},
    {"NothingThere", nullptr, false, PortAnswer::NotOpened, ""},
    {"HeldByTheConsole", "FR_HOPP_MASTER\r\n", true, PortAnswer::NotOpened, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, PortIdentifierAsk, ::testing::ValuesIn(kAskCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace orv
