// A programming run of the channel plan against the simulator, next to its floor: the pauses
// the run makes (500 ms after the service row, 2 ms between the 64-byte chunks of each packet,
// 10 ms before each reply is read) plus the wire time of every byte at 115200 bit/s.

#include "Figures.h"

#include "app/Windows.h"

#include "link/Deadline.h"
#include "link/Exchanges.h"
#include "link/LinkWorker.h"
#include "protocol/Commands.h"
#include "protocol/TablePackets.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace orv::bench {

namespace {

constexpr double kWireBitsPerByte = 10.0; // 8N1
constexpr double kBaud = 115200.0;
constexpr double kServicePauseMs = 500.0;
constexpr double kChunkPauseMs = 2.0;
constexpr double kReplyPauseMs = 10.0;
constexpr int kPackets = 17;

// The same exchanges as a run, untimed, to count the bytes that go over the wire.
double ProgramWireMs(Console& console, const channels::ChannelPlan& plan) {
    double bytes = 0;
    auto line = [&](const std::string& command) {
        const Reply reply = LineExchange(console.base.Port(), command, kDefaultReply);
        if (!reply.Ok())
            throw std::runtime_error("simulator did not answer " + command);
        bytes += static_cast<double>(command.size() + reply.text.size());
    };
    auto block = [&](const std::uint8_t* data, int length) {
        const Reply reply = BlockExchange(console.base.Port(), data, length, kDefaultReply);
        if (!reply.Ok())
            throw std::runtime_error("simulator did not answer a table packet");
        bytes += static_cast<double>(length + reply.count);
    };
    line(std::string(kOffWork));
    line("SET_ID:" + channels::LineIdHex(plan.LineId).toStdString());
    const TablePacket service = ServiceTablePacket(plan.ServiceTable[0]);
    block(service.data(), kTablePacketSize);
    for (int k = 0; k < channels::kTableRows; ++k) {
        const TablePacket packet = WorkingTablePacket(k, plan.WorkingTable[size_t(k)]);
        block(packet.data(), kTablePacketSize);
    }
    const auto serviceRead = ServiceReadRequest();
    block(serviceRead.data(), static_cast<int>(serviceRead.size()));
    for (int k = 0; k < channels::kTableRows; ++k) {
        const auto read = WorkingReadRequest(k);
        block(read.data(), static_cast<int>(read.size()));
    }
    return bytes * kWireBitsPerByte / kBaud * 1000.0;
}

} // namespace

void ProgramFigures(app::Windows& windows) {
    app::TForm1& f = *windows.Form1;
    f.TimerReadStatus->stop(); // the run alone, without poll ticks in its pause
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        const long long t = MonotonicNs();
        f.SBSaveFromBase->click();
        WaitForJobs(); // the run goes on the base link's thread
        runs.push_back(static_cast<double>(MonotonicNs() - t) / 1e6);
        if (windows.log.Lines().empty() ||
            windows.log.Lines().back().text != QStringLiteral("Канали записано вірно."))
            throw std::runtime_error("the programming run did not verify");
    }
    std::sort(runs.begin(), runs.end());
    const double chunkPauses = (kTablePacketSize / kBlockChunk) * kChunkPauseMs;
    const double floorMs = kServicePauseMs + kPackets * (chunkPauses + kReplyPauseMs) +
                           kPackets * kReplyPauseMs +
                           ProgramWireMs(windows.console, windows.frequencyPanel->plan);
    Print("program_ms", runs[runs.size() / 2]);
    Print("program_floor_ms", floorMs);
    Print("program_ratio", runs[runs.size() / 2] / floorMs);
}

} // namespace orv::bench
