#pragma once
// Figures the status poll shows from a quality reply: packet-stream quality in percent and
// signal levels in dBm.

namespace orv {

// A packet count of 251 means the device has no figure; it is shown as "0 %".
inline constexpr int kNoPacketFigure = 251;

// Packets per interval at full quality for rate button 1..3 (91, 65, 41); 0 for any other.
int QualityDivisor(int rateButton);

// Stream quality w × 100 × (1/n) truncated toward zero, with 1/n held and the product carried
// in x87 extended precision (64-bit mantissa), as the console has always shown it: for
// w = 0..250 this is the integer quotient of w × 100 by n, except w = 205 with n = 41, which
// gives 499. 0 when n is not positive.
long long StreamQualityPercent(int w, int n);

// Signal level in dBm of a level code r: r / 2 − 125, integer division truncating toward zero.
int SignalLevelDbm(int code);

} // namespace orv
