// orvenna-bench: prints the console's performance figures as key=value lines.
// Usage: orvenna-bench [SECTION...]   sections: console line pauses stall (default: all)

#include "Figures.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <string>

int main(int argc, char** argv) {
    // The map sorts by name, so a run without arguments goes console, line, pauses, stall,
    // whatever the order written here.
    const std::map<std::string, std::function<void()>> sections = {
        {"pauses", orv::bench::PauseFigures},
        {"line", orv::bench::LineExchangeFigures},
        {"console", [] { orv::bench::ConsoleFigures(ORVENNA_SOURCE_DIR); }},
        {"stall", [] { orv::bench::StallFigures(ORVENNA_SOURCE_DIR); }},
    };
    // The whole command line is searched for these options before a section starts, so "line
    // --help" prints the help and measures nothing.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs("Usage: orvenna-bench [SECTION...]\n"
                       "Prints the console's performance figures as key=value lines, each next\n"
                       "to a floor measured in the same run.\n"
                       "Sections: console, line, pauses, stall (default: all four).\n",
                       stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("orvenna-bench %s\n", ORVENNA_VERSION);
            return 0;
        }
    }
    // The application of the sections ends with main, on every way out.
    struct ApplicationEnd {
        ~ApplicationEnd() { orv::bench::EndBenchApplication(); }
    } applicationEnd;
    // The guard above is declared outside this try, so the application ends only after a failure
    // has been reported.
    try {
        if (argc < 2) {
            for (const auto& [name, run] : sections)
                run();
            return 0;
        }
        // Sections run in the order given, and a name given twice runs twice. Each name is looked
        // up when its turn comes: in "line foo", line prints its figures before foo ends the
        // program with status 2.
        for (int i = 1; i < argc; ++i) {
            const auto it = sections.find(argv[i]);
            if (it == sections.end()) {
                std::fprintf(stderr, "orvenna-bench: unknown section: %s (see --help)\n", argv[i]);
                return 2;
            }
            it->second();
        }
    } catch (const std::exception& e) {
        // Errors go to stderr, so stdout keeps only the figures; the first section that throws
        // ends the run with status 1.
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
