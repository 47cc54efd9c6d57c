// Runs simulated devices on pseudo-terminals published as DIR/COMn, all served by one poll
// thread. Devices are created (and their ports published) by Add*(); Start() begins serving.
#pragma once

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/BaseStation.h"
#include "sim/Demodulator.h"
#include "sim/Request.h"
#include "sim/Subscriber.h"

namespace sim {

class Simulator {
public:
    // Creates portDir if needed. Throws std::runtime_error on failure.
    explicit Simulator(std::string portDir);
    ~Simulator(); // stops and removes the port names
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Each publishes DIR/COMn at once; a COM number may be used only once.
    BaseStation& AddBase(int comNumber);
    Subscriber& AddSubscriber(int comNumber);
    Demodulator& AddDemodulator(int comNumber);
    // The device on COMn, or nullptr.
    Device* DeviceAt(int comNumber) const;

    // Whether any device has received a request since the start.
    bool AnyRequest() const { return anyRequest_; }
    // Appends every request to path, one per line: seconds since start, COMn, escaped bytes.
    void SetRecordFile(const std::string& path);

    void Start();
    void Stop();
    bool IsRunning() const { return running_; }
    const std::string& PortDir() const { return portDir_; }

private:
    template <typename T> T& Add(int comNumber);
    void Run();
    void Wake() const;
    void Record(int comNumber, const Request& request);

    const std::string portDir_;
    mutable std::mutex devicesMutex_;
    std::vector<std::unique_ptr<Device>> devices_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> anyRequest_{false};
    std::thread thread_;
    std::mutex recordMutex_;
    std::FILE* record_ = nullptr;
    const Clock::time_point started_ = Clock::now();
};

} // namespace sim
