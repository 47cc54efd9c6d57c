#pragma once
// Finding a device by its answer: the free ports are listed, each is opened and asked who it
// is until one gives the device's identity. One profile per kind of device holds what differs:
// speed, probe, pauses and the texts the log shows at each step. It runs as a link's job: its
// pauses are plain sleeps, and the lists it fills and reads are the job's (PortListMirror).

#include "console/PortScan.h"
#include "journal/ExchangeLog.h"
#include "link/Exchanges.h"
#include "link/PortNames.h"
#include "link/SerialPort.h"

#include <QString>

#include <string>
#include <string_view>

namespace orv {

struct DeviceProfile {
    int baud = ComBaudRate;
    // Sends the identity request on a freshly opened port (not logged).
    Reply (*probe)(PortHandle& port) = nullptr;
    // Takes the serial number out of the device's reply to "GET_SER_NUMB". nullptr: the device
    // has no serial number to ask for.
    std::string (*serialNumber)(std::string_view reply) = nullptr;
    std::string_view identity; // the reply must contain it
    // How the device's line is brought back in step after a missing reply (nullptr: by a quiet
    // line).
    const Resync* resync = nullptr;
    int lastPort = kLastScannedPort;

    const char* connecting = ""; // "Підключення ... ..."
    int afterConnectingMs = 0;   // pause after that line
    int beforeNextPortMs = 0;    // pause before each port after the first (0: none)
    int afterRefusedMs = 0;      // pause after each port that did not answer as the device
    const char* openFailed = ""; // "... COM Port № - "
    // The probe's failures.
    const char* tooLong = "Перевищено довжину повідомлення. Переходимо до наступного пристрою.";
    const char* noReply = "";
    const char* lateReply = "Перевищено час очікування. Переходимо до наступного пристрою.";
    const char* wrongType = ""; // two lines for a reply without the identity
    const char* wrongTypeNext = "";
    const char* found = ""; // "... підключено."
};

// The entries of a scan's list, read back while each is tried; the tried one is shown chosen.
class PortChoice {
public:
    virtual ~PortChoice() = default;
    virtual int Count() const = 0;
    virtual QString Entry(int index) const = 0;
    virtual void Choose(int index) = 0;
};

// What a port answered to a profile's probe asked without a line in the log.
enum class PortAnswer {
    NotOpened,   // missing, held by a program (the console too) or refused
    Silent,      // opened, but no usable answer
    Other,       // answered as another device
    Device,      // answered with the profile's identity
    Unconfirmed, // answered with the identity, but its serial number could not be read
};

// What a scan found: the COM number (0: none) and its port, left open.
struct FoundPort {
    int com = 0;
    PortHandle port;
};

class PortIdentifier {
public:
    PortIdentifier(const PortMap& ports, ExchangeLog& log, const DeviceProfile& profile)
        : ports_(ports), log_(log), profile_(profile) {}

    // Lists the free ports of COM1..lastPort in list and the log, then announces the search.
    void ListAndAnnounce(PortList& list) const;
    // Tries the entries of choice until one answers with the identity; that port stays open in
    // port. The entry of COM<tryFirst> goes first when listed, then the others in the list's
    // order. The COM number found; 0 when none answered (port closed).
    int Identify(PortChoice& choice, PortHandle& port, int tryFirst = 0) const;
    // Tries COM<only> alone when given (TryOnly), else every entry (Identify, COM<first> first).
    // The port found carries owner's name for the exchange tap.
    FoundPort Find(PortChoice& choice, const char* owner, int only, int first) const;
    // Opens the port an entry names and probes it; the port stays open only when it holds
    // the device.
    bool TryPort(const QString& entry, PortHandle& port) const;
    // Tries COM<com> alone as Identify tries each entry; its entry is shown chosen when
    // listed. com when the device answered there (the port stays open), else 0.
    int TryOnly(PortChoice& choice, PortHandle& port, int com) const;
    // Opens COM<com> aside, as owner's port (see PortHandle::owner), and probes it as TryPort
    // does, without writing to the log; on the device the serial number is read too (empty for
    // a device without one; Unconfirmed when its number went unanswered or could not be read).
    // The port is closed again.
    PortAnswer Ask(int com, const char* owner, std::string& serial) const;

private:
    const PortMap& ports_;
    ExchangeLog& log_;
    const DeviceProfile& profile_;
};

} // namespace orv
