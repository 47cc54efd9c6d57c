/*
 * Applies groups of settings to a running simulator at their set times, on a thread of its own.
 * The constructor sorts the groups and starts Run(), which waits for each in turn, applies it and
 * reports the outcome; the destructor cuts the wait short and joins.
 */
#include "sim/Timeline.h"

#include <algorithm>
#include <stdexcept>

namespace sim {

Timeline::Timeline(std::vector<LaterSettings> later, Simulator& simulator,
                   std::function<void(const std::string&)> report, std::function<bool()> started)
    : later_(std::move(later)), simulator_(simulator), report_(std::move(report)),
      started_(std::move(started)) {
    // Run() walks the list once, so it must be in time order; stable, so groups due together keep
    // their given order.
    std::stable_sort(
        later_.begin(), later_.end(),
        [](const LaterSettings& a, const LaterSettings& b) { return a.afterMs < b.afterMs; });
    thread_ = std::thread([this] { Run(); });
}

Timeline::~Timeline() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the change cannot slip between a waiter's check and its sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::string Timeline::Describe(const LaterSettings& settings) {
    std::string text;
    const auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    for (const DeviceSetting& fault : settings.faults)
        add("COM" + std::to_string(fault.comNumber) + " " + fault.name +
            (fault.value.empty() ? "" : "=" + fault.value));
    for (const DeviceSetting& entry : settings.overrides)
        add("COM" + std::to_string(entry.comNumber) + " answers " + entry.name);
    if (!settings.state.empty())
        add("state " + settings.state);
    return text;
}

void Timeline::Run() {
    if (started_) {
        std::unique_lock lock(mutex_);
        while (!started_()) {
            if (wake_.wait_for(lock, std::chrono::milliseconds(5), [this] { return stopping_; }))
                return;
        }
        start_ = std::chrono::steady_clock::now();
    }
    for (const LaterSettings& settings : later_) {
        {
            std::unique_lock lock(mutex_);
            // Measured from start_, not from the previous group, so slow applying does not push
            // later groups back.
            if (wake_.wait_until(lock, start_ + std::chrono::milliseconds(settings.afterMs),
                                 [this] { return stopping_; }))
                return;
        }
        // Whole seconds, rounded down: 1500 ms reads "after 1 s".
        const std::string when = "after " + std::to_string(settings.afterMs / 1000) + " s: ";
        try {
            ApplyLater(settings, &simulator_);
            report_(when + Describe(settings));
        } catch (const std::exception& error) {
            report_(when + "not applied: " + error.what());
        }
    }
}

} // namespace sim
