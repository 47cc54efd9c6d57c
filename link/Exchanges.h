#pragma once
// One command out, one reply back: the probe, line and block exchanges on a port.

#include "link/SerialPort.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

enum class ExchangeResult : int {
    ExchangeOk = 0,
    ExchangeTooLong = 1,   // command over 1024 characters or reply limit too large; nothing sent
    ExchangeNoReply = 2,   // no reply / no complete line within the time limit
    ExchangeLateReply = 3, // probe only: the answer came after the repeat and was dropped
};
using enum ExchangeResult;

// What one exchange brought back: its outcome, the reply text (for a block exchange the raw
// bytes read) and the number of bytes received. A timed-out line exchange keeps its partial
// reply in `text`; `count` is only set when the exchange succeeded.
struct Reply {
    ExchangeResult result = ExchangeNoReply;
    std::string text;
    int count = 0;
    bool sent = false; // the command went out whole (for a probe: at least once)

    bool Ok() const { return result == ExchangeOk; }
};

constexpr int kMaxCommandLength = 1024;
constexpr int kMaxProbeReply = 2048;
constexpr int kMaxLineReply = 1024;
constexpr int kReplyTimeLimitMs = 1000;
constexpr int kBlockChunk = 64;
constexpr int kDefaultReply = 256;
constexpr int kIdentifyReply = 32;

// Every exchange keeps the line in step: after one that went without its reply, the next
// waits for a quiet line before it writes (QuietLine.h). An exchange given the marker its reply
// must hold ("MST POW:", "Vers:", ...) discards what arrives without it, as another command's
// late reply, and keeps reading until its time limit.

// A device that may be slow: polls every 2 ms for up to 1000 ms, repeats the command once.
// Reply is cut at its first NUL byte.
Reply ProbeExchange(PortHandle& port, std::string_view command, int maxReply,
                    std::string_view marker = {});

// Reads one line (up to and including "\n", at most maxReply bytes) within 1000 ms, then
// empties the input queue. On time-out the reply keeps the partial line.
Reply LineExchange(PortHandle& port, std::string_view command, int maxReply,
                   std::string_view marker = {});

// Discards waiting input, writes a binary block in 64-byte chunks (2 ms apart), then reads one
// reply of up to replyMax bytes (the text holds exactly the bytes read, so nothing of an earlier
// reply remains).
Reply BlockExchange(PortHandle& port, const std::uint8_t* data, int length, int replyMax);

} // namespace orv
