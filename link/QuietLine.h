#pragma once
// Keeping a line in step after an exchange that went without its reply. The reply may still
// come: taken by the next exchange it would answer the wrong command, and that exchange, ending
// at once, would send its successor so close behind that the device reads the two as one.

#include "link/SerialPort.h"

namespace orv {

// How long the line must stay silent to count as quiet, and the longest the wait may last
// (a device that never stops sending cannot hold the console).
constexpr int kQuietIntervalMs = 100;
constexpr int kQuietLimitMs = 1000;

// Discards what arrives until nothing has come for kQuietIntervalMs, at most kQuietLimitMs.
// Returns the number of bytes discarded.
int QuietLine(PortHandle& port);

// Before a command is written: a line that is not settled is first let go quiet. Returns
// the number of bytes discarded.
int SettleBeforeWrite(PortHandle& port);

// The longest SettleBeforeWrite may take on this line now (0 when it is settled), for the
// exchange's recorded time limit.
int SettlingLimitMs(const PortHandle& port);

// After an exchange, from what it got (replied: a reply was taken; markerChecked: the reply
// held its marker) and the bytes its quiet step discarded. A reply with its marker settles
// the line; a missing one leaves the reply outstanding. A reply without a marker taken right
// after a missing one may have been that one: the line stays doubtful, and the next command
// waits for a quiet line again. It settles once such a wait found nothing to discard.
void SettleAfterReply(PortHandle& port, bool replied, bool markerChecked, int discarded);

} // namespace orv
