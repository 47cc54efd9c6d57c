#pragma once
// The useful bitrate of the COFDM video signal for the modulator settings (the DVB-T relation:
// 8/7 sampling factor, 1512 of 2048 carriers, Reed-Solomon 188/204).

#include <optional>
#include <string>

namespace extended {

// Mbit/s for a channel bandwidth in kHz and the list indices of guard interval (1/32, 1/16,
// 1/8, 1/4), code rate (1/2, 2/3, 3/4, 5/6, 7/8) and constellation (QPSK, QAM16, QAM64),
// computed in extended precision. Empty when an index names no list item.
std::optional<long double> ModulatorBitrate(double bandwidthKHz, int guardInterval, int codeRate,
                                            int constellation);

// The bitrate rounded to 2 decimals (halves away from zero) and written in the general format;
// empty when an index names no list item.
std::string BitrateText(double bandwidthKHz, int guardInterval, int codeRate, int constellation);

} // namespace extended
