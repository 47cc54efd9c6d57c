// orvenna-sim: the simulated devices on pseudo-terminals, until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/Chaos.h"
#include "sim/CommandLine.h"
#include "sim/Simulator.h"
#include "sim/Timeline.h"

#ifndef ORVENNA_VERSION
// Printed by the version option when the build defines no version.
#define ORVENNA_VERSION "0"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    sim::SimOptions options;
    std::string error;
    // Exit codes: 2 for a bad command line, 1 for a failure while setting up or running, 0
    // otherwise.
    if (!sim::ParseCommandLine(args, &options, &error)) {
        std::fprintf(stderr, "orvenna-sim: %s\n\n%s", error.c_str(), sim::UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(sim::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("orvenna-sim %s\n", ORVENNA_VERSION);
        return 0;
    }

    // Block the stop signals in every thread; this one waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before the Simulator: threads inherit the mask of the thread that creates them.
    // Were the signals open in any thread, their default action would end the process without the
    // destructors that remove the port names.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        sim::Simulator simulator(options.portDir);
        sim::ApplyOptions(options, &simulator);
        simulator.Start();
        std::printf("orvenna-sim: devices ready in %s\n", options.portDir.c_str());
        // Output to a pipe is buffered in blocks; without the flush a program waiting for this
        // line would not see it yet.
        std::fflush(stdout);
        std::unique_ptr<sim::Chaos> chaos;
        if (options.chaosMs > 0) {
            std::vector<sim::Device*> devices;
            for (int com = 1; com <= 255; ++com) {
                // COM numbers without a device give nullptr and are skipped.
                if (sim::Device* device = simulator.DeviceAt(com))
                    devices.push_back(device);
            }
            chaos = std::make_unique<sim::Chaos>(devices, options.chaosMs, options.chaosSeed,
                                                 [](const std::string& line) {
                                                     std::printf("chaos: %s\n", line.c_str());
                                                     std::fflush(stdout);
                                                 });
        }
        // Left empty unless asked for, which makes the Timeline count from its own construction.
        std::function<bool()> started;
        if (options.laterFromFirstRequest)
            started = [&simulator] { return simulator.AnyRequest(); };
        auto timeline = std::make_unique<sim::Timeline>(
            options.later, simulator,
            [](const std::string& line) {
                std::printf("orvenna-sim: %s\n", line.c_str());
                std::fflush(stdout);
            },
            std::move(started));
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // Both act on the simulator's devices, so they are ended before it stops. After an
        // exception the locals are destroyed in the same order, as the reverse of their
        // construction.
        timeline.reset();
        chaos.reset();
        simulator.Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvenna-sim: %s\n", e.what());
        return 1;
    }
    return 0;
}
