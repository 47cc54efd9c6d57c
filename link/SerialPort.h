#pragma once
// The few operations on a serial port: open with the console's fixed line settings, write,
// read under fixed time-outs, close. Two back-ends, chosen at build time: POSIX termios with
// the time-outs emulated on monotonic deadlines (SerialPort.cpp), and the Win32 communications
// calls with the same time-outs kept by the driver (SerialPortWin32.cpp):
//   read of n bytes: returns when n bytes are in, 2 ms after the last byte when no further
//                    byte follows, or n × 1 + 10 ms after it started;
//   write of n bytes: gives up after n × 1 + 10 ms.
// Ports are opened exclusively (flock + TIOCEXCL; on Windows without sharing), so a port held by
// the console is not free.

#include "link/PortNames.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

class Deadline;
class PortStream;

#ifdef _WIN32
using PortDescriptor = std::intptr_t; // a HANDLE; Windows handles are never negative
#else
using PortDescriptor = int;
#endif

// Standard speeds of the three device roles.
constexpr int ComBaudRate = 115200;
constexpr int SubscriberBaud = 115200;
constexpr int DemodulatorBaud = 9600;

struct Resync;

// Whether a reply to an earlier command may still arrive on a line (see QuietLine.h).
enum class LineState : unsigned char {
    Settled,
    ReplyMissing, // an exchange went without its reply: it may still come
    ReplyMayCome, // the device answers in step again, but the missing reply was not seen yet
};

// An open port, or empty. The mark state tracks the byte-stuffing that the terminal driver
// applies to 0xFF bytes and to bytes received with a line error.
struct PortHandle {
    PortDescriptor fd = -1;
    bool lineError = false; // latched: reads and writes fail until the port is closed
    bool vanished = false;  // the device went away (hangup, I/O error)
    int markState = 0;      // 0 plain, 1 after 0xFF, 2 after 0xFF 0x00
    LineState line = LineState::Settled;
    std::uint32_t replyMissingSinceMs = 0; // TickCountMs() when the reply went missing
    int number = 0;                        // the COM number it was opened as
    ExchangeTap* tap = nullptr;            // told of every exchange on the port (its port map's)
    const Resync* resync = nullptr;        // how the line is brought back in step (QuietLine.h)
    PortStream* stream = nullptr;          // in place of a device: an in-memory line (tests)
    // Whose line this is, as the tap names it ("base", ...; nullptr: nobody's), for a port a
    // job opens aside. Kept when the port is opened and closed.
    const char* owner = nullptr;

    bool empty() const { return fd < 0 && stream == nullptr; }

    // Windows: bytes already in the driver's queue, taken in one read ahead of the caller's
    // smaller ones (a reply read byte by byte costs one system call, not one per byte).
    std::string readAhead;
};

// Opens COMn of the port map exclusively at the given speed with 8N1, raw mode, no flow control,
// DTR and RTS off, line errors latched; the handle keeps the number and the map's tap. Number 0
// returns false without touching the handle; any other failure leaves it empty.
bool OpenComPort(const PortMap& ports, int portNumber, PortHandle& handle, int baud);

// Closes the port; the handle is empty afterwards whatever the result.
bool CloseComPort(PortHandle& handle);

// One write under the write time-out. False only for an empty handle; a short or failed write
// is not reported.
bool WriteComPort(PortHandle& handle, const void* bytes, int count);
// The same write, telling how many of the bytes went out: count when all did, fewer when the
// write failed or timed out, 0 on an empty handle, a latched line error or a vanished device.
int WriteComPortCounted(PortHandle& handle, const void* bytes, int count);

// One read of at most maxCount bytes under the read time-outs; the number of bytes read,
// 0 on an empty handle, a failure, a latched line error or a vanished device (then at once).
int ReadComPort(PortHandle& handle, void* buffer, int maxCount);

// Discards everything waiting in the input queue.
void PurgeComInput(PortHandle& handle);

// What a wait for input ended with.
enum class InputWait : unsigned char {
    Quiet, // the deadline passed with nothing waiting
    Input, // bytes are waiting to be read
    Event, // the device reported something other than input (a hang-up, an error)
};

// Waits until input is waiting on the port, the device reports a hang-up or an error, or the
// deadline passes. An empty handle is an event at once.
InputWait WaitComInput(PortHandle& handle, const Deadline& until);

// A line in memory in place of a device's port, for tests of the exchanges: a handle whose
// stream is set reads and writes it under the same rules (and a clock source's time), and
// closing the handle only lets it go.
class PortStream {
public:
    virtual ~PortStream() = default;
    virtual void Write(std::string_view bytes) = 0;
    // One read as ReadComPort reads.
    virtual int Read(char* buffer, int maxCount) = 0;
    virtual void Purge() = 0;
    virtual InputWait Wait(const Deadline& until) = 0;
};

// True when COMn can be opened exclusively right now (opened and closed again at once,
// without configuration): the test that port scans make.
bool ComPortIsFree(const PortMap& ports, int portNumber);

} // namespace orv
