#pragma once
// Keeping a line in step after an exchange that went without its reply. The reply may still
// come: taken by the next exchange it would answer the wrong command, and that exchange, ending
// at once, would send its successor so close behind that the device reads the two as one.
//
// A line whose device is known is brought back in step by asking it something whose answer no
// other reply holds (its identification) and passing over every line before that answer: the
// devices answer in the order they are asked, so whatever was still on its way came first. When
// nothing came before the answer (a device that answered out of turn), and on a line whose device
// is not known, every command first waits for a quiet line until the missing reply has been seen
// or its time is long past (SettleAfterReply).

#include "link/SerialPort.h"

#include <string_view>

namespace orv {

// The request that brings a line back in step and what its answer holds.
struct Resync {
    std::string_view request;
    std::string_view answer;
};

// How long the line must stay silent to count as quiet, and the longest the wait may last
// (a device that never stops sending cannot hold the console).
constexpr int kQuietIntervalMs = 100;
constexpr int kQuietLimitMs = 1000;
// How long after it went missing a reply may still come.
constexpr int kMissingReplyWindowMs = 1000;

// Discards what arrives until nothing has come for kQuietIntervalMs, at most kQuietLimitMs.
// Returns the number of bytes discarded.
int QuietLine(PortHandle& port);

// After an exchange, from what it got (replied: a reply was taken; markerChecked: the reply
// held its marker) and the bytes its quiet step discarded. A missing reply leaves the line
// waiting for it: every command first brings it back in step (Exchanges.cpp) or waits for a
// quiet line. The line settles once the
// missing reply was seen and discarded before a reply that held its marker, or when a quiet
// wait found nothing more than kMissingReplyWindowMs after the reply went missing. A reply
// without a marker taken meanwhile may have been the missing one: its own reply is then
// discarded by the next command's wait.
void SettleAfterReply(PortHandle& port, bool replied, bool markerChecked, int discarded);

} // namespace orv
