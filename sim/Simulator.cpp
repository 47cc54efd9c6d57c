/*
 * Serves the simulated devices from one thread that sleeps in poll() on their descriptors and on a
 * wake pipe. Add() builds a device, hands it two callbacks and stores it; the callbacks lead back
 * to Wake(), which interrupts the sleep, and to Record(), which notes a received request. Each
 * round of Run() collects descriptors and deadlines, waits, passes input and port closings to the
 * devices, then calls Service() on each. devicesMutex_ guards the device list and recordMutex_ the
 * record file.
 */
#include "sim/Simulator.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace sim {

Simulator::Simulator(std::string portDir) : portDir_(std::move(portDir)) {
    std::error_code error;
    std::filesystem::create_directories(portDir_, error);
    if (!std::filesystem::is_directory(portDir_))
        throw std::runtime_error("cannot create port directory " + portDir_);
    int fds[2];
    // Both ends must be non-blocking: the drain loop in Run() ends when read() finds the pipe
    // empty, and Wake() must not stall on a full one.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
}

Simulator::~Simulator() {
    Stop();
    {
        std::lock_guard lock(devicesMutex_);
        // The devices go first, because their callbacks use the pipe and the record file closed
        // below.
        devices_.clear();
    }
    ::close(wakeRead_);
    ::close(wakeWrite_);
    if (record_)
        std::fclose(record_);
}

template <typename T> T& Simulator::Add(int comNumber) {
    std::lock_guard lock(devicesMutex_);
    for (const auto& device : devices_)
        if (device->ComNumber() == comNumber)
            throw std::invalid_argument("COM" + std::to_string(comNumber) + " is already in use");
    auto device = std::make_unique<T>(portDir_, comNumber);
    // Attached before the device enters devices_, so the poll thread cannot meet one without its
    // callbacks.
    device->AttachSimulator([this] { Wake(); },
                            [this](int com, const Request& request) { Record(com, request); });
    T& ref = *device;
    devices_.push_back(std::move(device));
    // A poll() already asleep does not watch the new descriptor; waking it makes Run() rebuild its
    // set.
    Wake();
    return ref;
}

BaseStation& Simulator::AddBase(int comNumber) {
    return Add<BaseStation>(comNumber);
}
Subscriber& Simulator::AddSubscriber(int comNumber) {
    return Add<Subscriber>(comNumber);
}
Demodulator& Simulator::AddDemodulator(int comNumber) {
    return Add<Demodulator>(comNumber);
}

void Simulator::SetRecordFile(const std::string& path) {
    std::lock_guard lock(recordMutex_);
    if (record_)
        std::fclose(record_);
    record_ = std::fopen(path.c_str(), "a");
    if (!record_)
        throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
}

void Simulator::Record(int comNumber, const Request& request) {
    anyRequest_ = true;
    std::lock_guard lock(recordMutex_);
    if (!record_)
        return;
    // Counted from the construction of the Simulator, not from Start().
    const double seconds = std::chrono::duration<double>(request.time - started_).count();
    std::fprintf(record_, "%.6f COM%d %s\n", seconds, comNumber, request.Text().c_str());
    std::fflush(record_);
}

void Simulator::Start() {
    if (running_.exchange(true))
        return;
    stopping_ = false;
    thread_ = std::thread([this] { Run(); });
}

void Simulator::Stop() {
    if (!running_)
        return;
    // The flag must be set before the wake: otherwise Run() could drain the byte, still see false
    // and sleep again while join() waits.
    stopping_ = true;
    Wake();
    if (thread_.joinable())
        thread_.join();
    running_ = false;
}

void Simulator::Wake() const {
    const char byte = 1;
    // A full pipe fails the write, which can be ignored: its unread bytes already wake poll().
    [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &byte, 1);
}

void Simulator::Run() {
    enum class Source { Master, CloseWatch };
    struct Watched {
        Device* device;
        std::uint64_t generation;
        Source source;
    };
    std::vector<pollfd> fds;
    std::vector<Watched> watched;
    std::vector<Device*> all;
    while (!stopping_) {
        // watched matches fds index by index; entry 0 is the wake pipe and has no device, so the
        // event loop starts at 1.
        fds.assign(1, pollfd{wakeRead_, POLLIN, 0});
        watched.assign(1, Watched{nullptr, 0, Source::Master});
        all.clear();
        std::optional<Clock::time_point> deadline;
        {
            std::lock_guard lock(devicesMutex_);
            for (const auto& device : devices_)
                all.push_back(device.get());
        }
        // Devices are never removed while running, so the pointers stay valid.
        for (Device* device : all) {
            const Device::PollSet set = device->PollFds();
            // Read before the descriptor check, so a device without an open master still gets its
            // deadline served.
            if (const auto due = device->NextDeadline(); due && (!deadline || *due < *deadline))
                deadline = due;
            if (set.master < 0)
                continue;
            const short events = static_cast<short>(POLLIN | (set.wantsWrite ? POLLOUT : 0));
            fds.push_back(pollfd{set.master, events, 0});
            watched.push_back({device, set.generation, Source::Master});
            if (set.closeWatch >= 0) {
                fds.push_back(pollfd{set.closeWatch, POLLIN, 0});
                watched.push_back({device, set.generation, Source::CloseWatch});
            }
        }
        int timeout = -1;
        if (deadline) {
            const auto wait =
                std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
            // Rounded up so that poll() does not end just short of the deadline: 2.3 ms left waits
            // 3 ms. An overdue deadline gives 0, and one further off than a second is worked out
            // again after 1000 ms.
            timeout = static_cast<int>(std::clamp<long long>(wait.count(), 0, 1000));
        }
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        if (ready < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        const auto now = Clock::now();
        for (std::size_t i = 1; i < fds.size(); ++i) {
            // POLLOUT needs no branch here: it ends the wait, and the Service() loop below reaches
            // every device anyway.
            if (!(fds[i].revents & POLLIN))
                continue;
            if (watched[i].source == Source::Master)
                watched[i].device->OnReadable(watched[i].generation, now);
            else
                watched[i].device->OnPortClosed(watched[i].generation, now);
        }
        for (Device* device : all)
            device->Service(device->PollFds().generation, Clock::now());
    }
}

Device* Simulator::DeviceAt(int comNumber) const {
    std::lock_guard lock(devicesMutex_);
    for (const auto& device : devices_)
        if (device->ComNumber() == comNumber)
            return device.get();
    return nullptr;
}

} // namespace sim
