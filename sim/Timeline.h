// Settings brought in while the simulator runs (training): each group of faults, overrides and
// a state word at its time after the start, so that a fault appears while the console is
// already connected and polling.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/CommandLine.h"

namespace sim {

class Timeline {
public:
    // Starts counting now, or once started() first holds when it is given (looked at every few
    // milliseconds); report gets one line per group applied ("after 20 s: COM1 silent") or
    // refused.
    Timeline(std::vector<LaterSettings> later, Simulator& simulator,
             std::function<void(const std::string&)> report,
             std::function<bool()> started = nullptr);
    ~Timeline(); // the groups not yet due are dropped
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    // What a group changes, as reported ("COM1 silent, state MST_ERR_CRC").
    static std::string Describe(const LaterSettings& settings);

private:
    void Run();

    std::vector<LaterSettings> later_;
    Simulator& simulator_;
    std::function<void(const std::string&)> report_;
    std::function<bool()> started_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace sim
