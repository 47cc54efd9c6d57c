#pragma once
// How long the exchanges took, for soak runs: how many ran, the longest, and how many ran past
// the time they may take (the 1000 ms reply limit plus the time-outs of their own reads).
// Counters only: nothing in the console's behaviour reads them.

namespace orv {

struct ExchangeTimes {
    long long count = 0;
    double longestMs = 0.0;
    long long overLimit = 0;
};

// Records one exchange of ms milliseconds that may take up to limitMs.
void RecordExchange(double ms, double limitMs);
ExchangeTimes ExchangeTimesSoFar();

} // namespace orv
