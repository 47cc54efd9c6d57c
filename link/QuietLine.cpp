/*
 * Empties a line of late bytes and decides when it is in step again: QuietLine's count of
 * discarded bytes feeds SettleAfterReply, which keeps the state in the port itself.
 */
#include "link/QuietLine.h"

#include "link/Deadline.h"
#include "link/Pauses.h"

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
        // The last wait is cut to the time left, so steady input cannot stretch the total past the
        // limit.
        if (limit.Before(quiet))
            quiet = limit;
        const InputWait wait = WaitComInput(port, quiet);
        if (wait == InputWait::Quiet)
            break; // nothing came for the interval: the line is quiet
        const int n = ReadComPort(port, buffer, kDiscardChunk);
        // A wait that ended with neither quiet nor input, and left nothing to read, ends the loop.
        if (n <= 0 && wait != InputWait::Input)
            break;
        discarded += n > 0 ? n : 0;
    }
    PurgeComInput(port);
    return discarded;
}

void SettleAfterReply(PortHandle& port, bool replied, bool markerChecked, int discarded) {
    if (!replied) {
        port.line = LineState::ReplyMissing;
        port.replyMissingSinceMs = TickCountMs();
        return;
    }
    if (port.line == LineState::Settled)
        return;
    const bool seenAndGone = discarded > 0 && markerChecked;
    // The unsigned 32-bit difference stays right when the tick count wraps past zero.
    const bool longGone =
        discarded == 0 && static_cast<std::uint32_t>(TickCountMs() - port.replyMissingSinceMs) >
                              kMissingReplyWindowMs;
    if (seenAndGone || longGone)
        port.line = LineState::Settled;
}

} // namespace orv
