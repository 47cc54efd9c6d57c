#include "link/Exchanges.h"

#include "link/Deadline.h"
#include "link/ExchangeTap.h"
#include "link/ExchangeTiming.h"
#include "link/Pauses.h"
#include "link/QuietLine.h"
#include "link/ReplyMatch.h"

#include <algorithm>
#include <vector>

namespace orv {

namespace {

constexpr int kProbePollMs = 2;
constexpr int kBlockChunkPauseMs = 2;
constexpr int kBlockReplyPauseMs = 10;
constexpr int kSmallestBlockReply = 2;

// Scheduling allowance on top of an exchange's own limits when its time is recorded.
constexpr double kTimingSlackMs = 50.0;

// Records how long the exchange that owns it took, against the time it may take.
class ExchangeClock {
public:
    explicit ExchangeClock(double limitMs) : limitMs_(limitMs + kTimingSlackMs) {}
    ~ExchangeClock() {
        RecordExchange(static_cast<double>(MonotonicNs() - start_) / 1e6, limitMs_);
    }
    ExchangeClock(const ExchangeClock&) = delete;
    ExchangeClock& operator=(const ExchangeClock&) = delete;

private:
    const long long start_ = MonotonicNs();
    const double limitMs_;
};

// A read of n bytes lasts at most n × 1 + 10 ms.
double ReadLimitMs(int bytes) {
    return bytes + 10.0;
}

bool TimeLimitPassed(std::uint32_t start) {
    return static_cast<std::uint32_t>(TickCountMs() - start) > kReplyTimeLimitMs;
}

// Tells the port's tap what went out of a command: all of it, or the written bytes only.
bool ToldWritten(PortHandle& port, std::string_view bytes, int written) {
    const bool whole = written == static_cast<int>(bytes.size());
    if (port.tap && whole)
        port.tap->Sent(port, bytes);
    else if (port.tap)
        port.tap->NotSent(port, bytes, written);
    return whole;
}

// Writes a command and tells the port's tap; true when it went out whole.
bool Write(PortHandle& port, std::string_view bytes) {
    return ToldWritten(port, bytes,
                       WriteComPortCounted(port, bytes.data(), static_cast<int>(bytes.size())));
}

// Tells the port's tap how the exchange ended; returns the reply.
Reply Told(const PortHandle& port, Reply reply) {
    if (port.tap)
        port.tap->Received(port, reply.result, reply.text);
    return reply;
}

// What settling a line before a command came to.
struct Settled {
    bool inStep = true; // false: the command must not go out
    int discarded = 0;  // bytes passed over on the way (not the identification's answer)
};

// Brings a line that waits for a missing reply back in step before a command is written (see
// QuietLine.h). Not in step when the device did not give its answer in time: the line stays
// out of step and the command must not go out, since no reply could be told for its own.
Settled Resynchronise(PortHandle& port) {
    PurgeComInput(port);
    if (!Write(port, port.resync->request)) {
        port.replyMissingSinceMs = TickCountMs();
        return {false, 0};
    }
    const std::uint32_t start = TickCountMs();
    std::string read;
    size_t lineStart = 0; // of the line being read: all before it was passed over
    bool answered = false;
    while (!TimeLimitPassed(start) && !port.vanished && !port.empty()) {
        char byte = 0;
        if (ReadComPort(port, &byte, 1) != 1)
            continue;
        read += byte;
        if (byte != '\n' && read.size() - lineStart < static_cast<size_t>(kDefaultReply))
            continue;
        answered = Contains(std::string_view(read).substr(lineStart), port.resync->answer);
        if (answered)
            break;
        lineStart = read.size();
    }
    Told(port, {answered ? ExchangeOk : ExchangeNoReply, read});
    if (!answered) {
        port.replyMissingSinceMs = TickCountMs();
        return {false, static_cast<int>(read.size())};
    }
    // An answer to an earlier such request that went unanswered in time comes right behind.
    const int drained = QuietLine(port);
    // Lines passed over before the answer, or behind it, were what was on its way. None: the
    // device answered out of turn and the missing reply may still come; until it has been seen
    // or its time is long past, every command first waits for a quiet line.
    port.line = lineStart > 0 || drained > 0 ? LineState::Settled : LineState::ReplyMayCome;
    return {true, static_cast<int>(lineStart) + drained};
}

Settled SettleLine(PortHandle& port) {
    // A line that went away fails the exchange at once, as before.
    if (port.line == LineState::Settled || port.vanished || port.lineError)
        return {};
    if (port.resync && port.line == LineState::ReplyMissing)
        return Resynchronise(port);
    return {true, QuietLine(port)};
}

// The longest SettleLine may take on this line now, for the exchange's recorded time limit.
int SettlingLimitMs(const PortHandle& port) {
    if (port.line == LineState::Settled)
        return 0;
    return port.resync && port.line == LineState::ReplyMissing ? kReplyTimeLimitMs + kQuietLimitMs
                                                               : kQuietLimitMs;
}

} // namespace

Reply ProbeExchange(PortHandle& port, std::string_view command, int maxReply,
                    std::string_view marker) {
    if (static_cast<int>(command.size()) > kMaxCommandLength || maxReply > kMaxProbeReply ||
        maxReply < 1)
        return {ExchangeTooLong};
    // Two sends, each polled until the time limit has passed.
    const ExchangeClock clock(SettlingLimitMs(port) +
                              2 * (kReplyTimeLimitMs + kProbePollMs + ReadLimitMs(maxReply)));
    const Settled settled = SettleLine(port);
    if (!settled.inStep)
        return {ExchangeNoReply};
    const int discarded = settled.discarded;
    std::vector<char> buffer(static_cast<size_t>(maxReply));
    const std::uint32_t start = TickCountMs();

    // Polls until a read brings bytes (with the marker, when one is given) or the time limit
    // has passed (a vanished device ends it at once: it will never answer).
    auto poll = [&]() -> int {
        for (;;) {
            SpinWaitMs(kProbePollMs);
            const int n = ReadComPort(port, buffer.data(), maxReply);
            const bool fits =
                n > 0 &&
                (marker.empty() || Contains(std::string_view(buffer.data(), size_t(n)), marker));
            if (fits || TimeLimitPassed(start) || port.vanished || port.empty())
                return fits ? n : 0;
        }
    };

    // A late reply to an earlier command must not answer this one; the repeat below still
    // takes a late answer to the first send.
    PurgeComInput(port);
    const bool sent = Write(port, command);
    const int n = poll();
    SettleAfterReply(port, n > 0, !marker.empty(), discarded);
    if (n > 0) {
        const std::string_view got(buffer.data(), static_cast<size_t>(n));
        return Told(port, {ExchangeOk, std::string(got.substr(0, got.find('\0'))), n, sent});
    }
    const bool repeated = Write(port, command);
    const int late = poll();
    if (late == 0)
        return Told(port, {ExchangeNoReply, {}, 0, sent || repeated});
    // The tap is told what came; the caller gets the failure alone.
    if (port.tap) {
        const std::string_view got(buffer.data(), static_cast<size_t>(late));
        port.tap->Received(port, ExchangeLateReply, got.substr(0, got.find('\0')));
    }
    return {ExchangeLateReply, {}, 0, sent || repeated};
}

Reply LineExchange(PortHandle& port, std::string_view command, int maxReply,
                   std::string_view marker) {
    if (static_cast<int>(command.size()) > kMaxCommandLength || maxReply > kMaxLineReply ||
        maxReply < 1)
        return {ExchangeTooLong};
    const ExchangeClock clock(SettlingLimitMs(port) + kReplyTimeLimitMs + ReadLimitMs(1));
    const Settled settled = SettleLine(port);
    if (!settled.inStep)
        return {ExchangeNoReply};
    const int discarded = settled.discarded;
    Reply reply;
    PurgeComInput(port); // a late reply to an earlier command must not answer this one
    reply.sent = Write(port, command);
    const std::uint32_t start = TickCountMs();
    int received = 0;
    for (;;) {
        char byte = 0;
        if (ReadComPort(port, &byte, 1) == 1) {
            reply.text += byte;
            ++received;
            if (byte == '\n' || received == maxReply) {
                if (marker.empty() || Contains(reply.text, marker))
                    break;
                // Another command's reply: not this one's, read on.
                reply.text.clear();
                received = 0;
            }
        }
        if (TimeLimitPassed(start) || port.vanished || port.empty()) {
            SettleAfterReply(port, false, !marker.empty(), discarded);
            return Told(port, std::move(reply));
        }
    }
    SettleAfterReply(port, true, !marker.empty(), discarded);
    reply.result = ExchangeOk;
    reply.count = received;
    PurgeComInput(port);
    return Told(port, std::move(reply));
}

Reply BlockExchange(PortHandle& port, const std::uint8_t* data, int length, int replyMax) {
    const ExchangeClock clock(SettlingLimitMs(port) + (length / kBlockChunk) * kBlockChunkPauseMs +
                              kBlockReplyPauseMs + ReadLimitMs(std::max(replyMax, 0)));
    // What is left of an earlier reply (one longer than its limit, or a late one) must not be
    // read as this one's: a table read-back would take another row's channels.
    const Settled settled = SettleLine(port);
    if (!settled.inStep)
        return {};
    const int discarded = settled.discarded;
    PurgeComInput(port);
    int written = 0;
    if (length <= kBlockChunk) {
        written = WriteComPortCounted(port, data, length);
    } else {
        const int chunks = length / kBlockChunk;
        for (int i = 0; i < chunks; ++i) {
            written += WriteComPortCounted(port, data + i * kBlockChunk, kBlockChunk);
            SpinWaitMs(kBlockChunkPauseMs);
        }
        if (const int rest = length % kBlockChunk; rest > 0)
            written += WriteComPortCounted(port, data + chunks * kBlockChunk, rest);
    }
    const bool sent =
        length > 0 &&
        ToldWritten(port, std::string_view(reinterpret_cast<const char*>(data), size_t(length)),
                    written);
    SpinWaitMs(kBlockReplyPauseMs);
    std::string buffer(static_cast<size_t>(std::max(replyMax, 0)), '\0');
    const int n = replyMax > 0 ? ReadComPort(port, buffer.data(), replyMax) : 0;
    SettleAfterReply(port, n >= kSmallestBlockReply, false, discarded);
    buffer.resize(static_cast<size_t>(std::max(n, 0)));
    if (n < kSmallestBlockReply) {
        if (port.tap)
            port.tap->Received(port, ExchangeNoReply, buffer);
        return {ExchangeNoReply, {}, 0, sent};
    }
    return Told(port, {ExchangeOk, std::move(buffer), n, sent});
}

} // namespace orv
