/*
 * Runs a background thread that switches device faults on and off at irregular intervals. Each
 * step picks a device at random: one that has a fault loses it, one without gets a random one, and
 * active_ remembers which. The devices must outlive this object, because the destructor still
 * clears their faults.
 */
#include "sim/Chaos.h"

#include "sim/Device.h"

#include <chrono>

namespace sim {

namespace {

const char* const kFaults[] = {"silent", "delay", "late-once", "half-line", "garbage", "unplugged"};

} // namespace

// A zero state would make xorshift return 0 forever, so seed 0 becomes 1. A period below 1 also
// becomes 1, since Run() takes a remainder by it.
Chaos::Chaos(std::vector<Device*> devices, int periodMs, std::uint32_t seed,
             std::function<void(const std::string&)> report)
    : devices_(std::move(devices)), active_(devices_.size()),
      periodMs_(periodMs > 0 ? periodMs : 1), state_(seed ? seed : 1), report_(std::move(report)) {
    if (!devices_.empty())
        thread_ = std::thread([this] { Run(); });
}

Chaos::~Chaos() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    for (std::size_t i = 0; i < devices_.size(); ++i)
        Clear(i);
}

std::uint32_t Chaos::Next() {
    // xorshift32: small, fast and repeatable from the seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

void Chaos::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Half a period plus a random part below one period: 1000 gives waits of 500 to 1499 ms.
        const int waitMs =
            periodMs_ / 2 + static_cast<int>(Next() % static_cast<std::uint32_t>(periodMs_));
        if (wake_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return stopping_; }))
            break;
        Switch(Next() % devices_.size());
    }
}

void Chaos::Switch(std::size_t index) {
    Device& device = *devices_[index];
    std::string& fault = active_[index];
    const std::string port = "COM" + std::to_string(device.ComNumber()) + " ";
    if (!fault.empty()) {
        // Reported before Clear(), which empties the string that fault refers to.
        report_(port + fault + " off");
        Clear(index);
    } else {
        fault = kFaults[Next() % std::size(kFaults)];
        if (fault == "silent")
            device.SetSilent(true);
        else if (fault == "delay")
            device.SetReplyDelay(std::chrono::milliseconds(1200));
        else if (fault == "late-once")
            device.DelayNextReply("GET_STATE", std::chrono::milliseconds(1100));
        else if (fault == "half-line")
            device.SetHalfLine(true);
        else if (fault == "garbage")
            device.SetGarbageReplies(true);
        else
            device.Unplug();
        report_(port + fault + " on");
    }
}

void Chaos::Clear(std::size_t index) {
    if (active_[index] == "unplugged")
        devices_[index]->Plug();
    devices_[index]->ClearFaults();
    active_[index].clear();
}

} // namespace sim
