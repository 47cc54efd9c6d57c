// Random faults switched on and off while the simulator runs (soak tests): every so often one
// device gets a fault (silence, late replies, one late reply, half lines, garbage, unplugged)
// or, when it has one, loses it again.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sim {

class Device;

class Chaos {
public:
    // periodMs: mean time between two switches; seed makes the sequence repeatable; report
    // gets one line per switch ("COM1 silent on").
    Chaos(std::vector<Device*> devices, int periodMs, std::uint32_t seed,
          std::function<void(const std::string&)> report);
    ~Chaos(); // stops and clears every fault it set
    Chaos(const Chaos&) = delete;
    Chaos& operator=(const Chaos&) = delete;

private:
    void Run();
    void Switch(std::size_t device);
    // Ends the fault a device has (plugs it in again when it was unplugged).
    void Clear(std::size_t device);
    std::uint32_t Next();

    std::vector<Device*> devices_;
    std::vector<std::string> active_; // the fault each device has, "" for none
    const int periodMs_;
    std::uint32_t state_;
    std::function<void(const std::string&)> report_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace sim
