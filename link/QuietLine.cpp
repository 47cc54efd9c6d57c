#include "link/QuietLine.h"

#include "link/Deadline.h"

namespace orv {

namespace {

constexpr int kDiscardChunk = 256;

} // namespace

int QuietLine(PortHandle& port) {
    const Deadline limit(kQuietLimitMs);
    int discarded = 0;
    char buffer[kDiscardChunk];
    while (!port.empty() && !port.vanished && !port.lineError && !limit.Passed()) {
        Deadline quiet(kQuietIntervalMs);
        if (limit.Before(quiet))
            quiet = limit;
        pollfd p{port.fd, POLLIN, 0};
        if (!quiet.Poll(p))
            break; // nothing came for the interval: the line is quiet
        const int n = ReadComPort(port, buffer, kDiscardChunk);
        if (n <= 0 && (p.revents & POLLIN) == 0)
            break;
        discarded += n > 0 ? n : 0;
    }
    PurgeComInput(port);
    return discarded;
}

int SettleBeforeWrite(PortHandle& port) {
    return port.line == LineState::Settled ? 0 : QuietLine(port);
}

int SettlingLimitMs(const PortHandle& port) {
    return port.line == LineState::Settled ? 0 : kQuietLimitMs;
}

void SettleAfterReply(PortHandle& port, bool replied, bool markerChecked, int discarded) {
    if (!replied)
        port.line = LineState::ReplyMissing;
    else if (markerChecked)
        port.line = LineState::Settled;
    else if (port.line == LineState::ReplyMissing)
        port.line = LineState::Doubtful;
    else if (port.line == LineState::Doubtful && discarded == 0)
        port.line = LineState::Settled;
}

} // namespace orv
