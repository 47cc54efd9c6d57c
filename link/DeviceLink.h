#pragma once
// A device's link: its port, whether the device counts as connected and what it said of itself
// when it was found. The only writer of that state: every behaviour that connects, loses or
// drops the device asks it, and the windows and the watch for a lost device follow what it
// announces.

#include "link/LinkWorker.h"
#include "link/Pauses.h"
#include "link/SerialPort.h"

#include <QObject>

#include <array>
#include <atomic>
#include <string>

namespace orv {

enum class Device { Base, Subscriber, Demodulator };
inline constexpr std::array<Device, 3> kDevices = {Device::Base, Device::Subscriber,
                                                   Device::Demodulator};

// The device's name in the remembered ports and the session record: "base", "subscriber",
// "demodulator".
const char* DeviceKey(Device device);

// What a device told about itself once found; a field it does not have or that was not read
// stays empty.
struct DeviceIdentity {
    std::string serialNumber; // as the device sends it
    std::string firmware;     // the firmware version text
};

class DeviceLink : public QObject {
    Q_OBJECT
public:
    // What happened to the link; each is shown its own way.
    enum class Change {
        Identified,   // a connection found the device on the open port
        Opened,       // a port opened for the device without identification
        Closed,       // that kind of port closed again, or the console let the device go
        Lost,         // the device stopped answering, or its connection stopped half-way
        Disconnected, // the operator disconnected the device
    };
    Q_ENUM(Change)

    explicit DeviceLink(Device device, QObject* parent = nullptr);

    Device Which() const { return device_; }
    // The port the exchanges with the device go through (empty when none is open). Off the
    // link's thread it is taken once the link's jobs that use it have ended (RunOnPort).
    PortHandle& Port() {
        worker_.AwaitPortJobs();
        return port_;
    }
    const PortHandle& Port() const { return port_; }
    // The device counts as connected: its exchanges may go out.
    bool Connected() const { return connected_; }
    const DeviceIdentity& Identity() const { return identity_; }
    void SetIdentity(DeviceIdentity identity) { identity_ = std::move(identity); }

    // Runs job on the link's own thread, after the link's earlier jobs; then done(outcome)
    // here (see LinkWorker).
    template <typename Job, typename Done> void Run(QObject* context, Job job, Done done) {
        worker_.Run(context, std::move(job), std::move(done));
    }

    // Runs job as Run does, using the link's port (see LinkWorker::RunOnPort).
    template <typename Job, typename Done> void RunOnPort(QObject* context, Job job, Done done) {
        worker_.RunOnPort(context, std::move(job), std::move(done));
    }
    // The link's jobs end for good (LinkWorker::Stop).
    void StopJobs() { worker_.Stop(); }

    // A pause of ms milliseconds as the link's job (its later jobs wait for it); then then()
    // here.
    template <typename Then> void After(int ms, QObject* context, Then then) {
        Run(
            context,
            [ms] {
                SleepMs(ms);
                return true;
            },
            [then = std::move(then)](JobOutcome<bool>&) mutable { then(); });
    }

    // A device answered on the open port: connected.
    virtual void Identified();
    // The open port counts as the device's without identification.
    void Opened();
    // The device no longer counts as connected; the port stays as it is.
    void Closed();
    // The device stopped answering on COMn while in use: its port closed, not connected.
    // Announced as Changed(Lost) and as Lost with the port, where the watch for its return
    // begins.
    void StoppedAnswering(int com);
    // The operator disconnected the device; the caller closes the port first when it wants
    // that logged.
    virtual void Disconnected();

signals:
    void Changed(orv::DeviceLink::Change change, orv::Device device);
    void Lost(orv::Device device, int com);

protected:
    // Brings the flags to "not answering": the port closed, not connected.
    virtual void Drop();
    void SetConnected(bool connected) { connected_ = connected; }
    void Announce(Change change) { emit Changed(change, device_); }

private:
    const Device device_;
    PortHandle port_;
    std::atomic<bool> connected_ = false; // also read by the link's jobs
    DeviceIdentity identity_;
    LinkWorker worker_;
};

} // namespace orv
