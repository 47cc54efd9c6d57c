#pragma once
// Benchmark sections; each prints key=value lines on stdout.

#include <cstdio>
#include <string>

namespace orv::bench {

inline void Print(const std::string& key, double value) {
    std::printf("%s=%.3f\n", key.c_str(), value);
    std::fflush(stdout);
}

void PauseFigures();
void LineExchangeFigures();
// Needs the source folder for the console's pictures.
void ConsoleFigures(const std::string& sourceDir);

} // namespace orv::bench
