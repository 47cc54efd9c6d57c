// The serial port on Windows: the same operations as on POSIX systems, on the Win32
// communications calls. The driver keeps the time-outs itself (COMMTIMEOUTS), with the values
// the POSIX side emulates; line errors and a vanished device come from ClearCommError and the
// read and write results.

#include "link/SerialPort.h"

#include "link/Deadline.h"
#include "link/PortNames.h"

#include <algorithm>
#include <cstring>
#include <string>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace orv {

namespace {

constexpr DWORD kReadIntervalMs = 2;
constexpr DWORD kReadTotalPerByteMs = 1;
constexpr DWORD kReadTotalConstantMs = 10;
constexpr DWORD kWriteTotalPerByteMs = 1;
constexpr DWORD kWriteTotalConstantMs = 10;

// The most a small read takes ahead from what the driver already holds.
constexpr DWORD kReadAheadBytes = 1024;

// Errors that the driver reports for a byte received badly; they latch like the POSIX marks.
constexpr DWORD kLineErrors = CE_FRAME | CE_RXPARITY | CE_OVERRUN | CE_BREAK;

HANDLE ToHandle(PortDescriptor fd) {
    return reinterpret_cast<HANDLE>(fd);
}

PortDescriptor FromHandle(HANDLE h) {
    return reinterpret_cast<PortDescriptor>(h);
}

std::wstring Widen(const std::string& text) {
    if (text.empty())
        return {};
    const int n =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// No sharing: a port held by any program, this one included, does not open again.
HANDLE OpenExclusive(const PortMap& ports, int portNumber) {
    const std::string path = ports.Path(portNumber);
    if (path.empty())
        return INVALID_HANDLE_VALUE;
    return ::CreateFileW(Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool ApplyLineSettings(HANDLE h, int baud) {
    switch (baud) {
    case 1200:
    case 2400:
    case 4800:
    case 9600:
    case 19200:
    case 38400:
    case 57600:
    case 115200:
    case 230400:
    case 460800:
    case 921600:
        break;
    default:
        return false;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(h, &dcb))
        return false;
    dcb.BaudRate = static_cast<DWORD>(baud);
    dcb.fBinary = TRUE;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    // A line error stops reads until ClearCommError, which is where it is latched.
    dcb.fAbortOnError = TRUE;
    if (!::SetCommState(h, &dcb))
        return false;

    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = kReadIntervalMs;
    timeouts.ReadTotalTimeoutMultiplier = kReadTotalPerByteMs;
    timeouts.ReadTotalTimeoutConstant = kReadTotalConstantMs;
    timeouts.WriteTotalTimeoutMultiplier = kWriteTotalPerByteMs;
    timeouts.WriteTotalTimeoutConstant = kWriteTotalConstantMs;
    if (!::SetCommTimeouts(h, &timeouts))
        return false;

    DCB check{};
    check.DCBlength = sizeof check;
    return ::GetCommState(h, &check) && check.ByteSize == 8 && check.Parity == NOPARITY &&
           check.StopBits == ONESTOPBIT && !check.fOutX && !check.fInX &&
           check.BaudRate == static_cast<DWORD>(baud);
}

// Reads the driver's error state (which also lets reads go on after fAbortOnError): a line
// error latches, a failing call means the device is gone.
void CheckErrors(PortHandle& handle) {
    DWORD errors = 0;
    if (!::ClearCommError(ToHandle(handle.fd), &errors, nullptr)) {
        handle.vanished = true;
        return;
    }
    if (errors & kLineErrors)
        handle.lineError = true;
}

} // namespace

bool OpenComPort(const PortMap& ports, int portNumber, PortHandle& handle, int baud) {
    if (portNumber == 0)
        return false;
    handle = PortHandle{.owner = handle.owner};
    const HANDLE h = OpenExclusive(ports, portNumber);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    if (!ApplyLineSettings(h, baud)) {
        ::CloseHandle(h);
        return false;
    }
    ::EscapeCommFunction(h, CLRDTR);
    ::EscapeCommFunction(h, CLRRTS);
    ::PurgeComm(h, PURGE_TXABORT | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_RXCLEAR);
    DWORD errors = 0;
    ::ClearCommError(h, &errors, nullptr); // nothing received before the open counts
    handle.fd = FromHandle(h);
    handle.number = portNumber;
    handle.tap = ports.Tap();
    return true;
}

bool CloseComPort(PortHandle& handle) {
    if (handle.stream) {
        handle = PortHandle{.owner = handle.owner};
        return true;
    }
    if (handle.empty()) {
        handle = PortHandle{.owner = handle.owner};
        return false;
    }
    const bool ok = ::CloseHandle(ToHandle(handle.fd)) != 0;
    handle = PortHandle{.owner = handle.owner};
    return ok;
}

bool WriteComPort(PortHandle& handle, const void* bytes, int count) {
    if (handle.empty())
        return false;
    WriteComPortCounted(handle, bytes, count);
    return true;
}

int WriteComPortCounted(PortHandle& handle, const void* bytes, int count) {
    if (handle.stream && count > 0) {
        handle.stream->Write({static_cast<const char*>(bytes), static_cast<size_t>(count)});
        return count;
    }
    if (handle.empty() || handle.stream || handle.lineError || handle.vanished || count <= 0)
        return 0;
    DWORD written = 0;
    if (!::WriteFile(ToHandle(handle.fd), bytes, static_cast<DWORD>(count), &written, nullptr))
        CheckErrors(handle);
    return static_cast<int>(written);
}

int ReadComPort(PortHandle& handle, void* buffer, int maxCount) {
    if (handle.empty() || maxCount <= 0)
        return 0;
    if (handle.stream)
        return handle.stream->Read(static_cast<char*>(buffer), maxCount);
    if (handle.lineError || handle.vanished)
        return 0;
    // Bytes taken ahead go first, without a system call; they are what the driver had.
    if (!handle.readAhead.empty()) {
        const size_t n = std::min(handle.readAhead.size(), static_cast<size_t>(maxCount));
        std::memcpy(buffer, handle.readAhead.data(), n);
        handle.readAhead.erase(0, n);
        return static_cast<int>(n);
    }
    // A read smaller than what already waits takes all of it (up to kReadAheadBytes) at once:
    // the driver hands over queued bytes without waiting, so the time-outs are not involved.
    DWORD errors = 0;
    COMSTAT status{};
    if (static_cast<DWORD>(maxCount) < kReadAheadBytes &&
        ::ClearCommError(ToHandle(handle.fd), &errors, &status) && !(errors & kLineErrors) &&
        status.cbInQue > static_cast<DWORD>(maxCount)) {
        std::string ahead(std::min<DWORD>(status.cbInQue, kReadAheadBytes), '\0');
        DWORD got = 0;
        const BOOL ok = ::ReadFile(ToHandle(handle.fd), ahead.data(),
                                   static_cast<DWORD>(ahead.size()), &got, nullptr);
        CheckErrors(handle);
        if (!ok && !handle.lineError) {
            handle.vanished = true;
            return 0;
        }
        if (handle.lineError)
            return 0;
        ahead.resize(got);
        const size_t n = std::min(ahead.size(), static_cast<size_t>(maxCount));
        std::memcpy(buffer, ahead.data(), n);
        handle.readAhead = ahead.substr(n);
        return static_cast<int>(n);
    }
    if (errors & kLineErrors) {
        handle.lineError = true;
        return 0;
    }
    DWORD got = 0;
    const BOOL ok =
        ::ReadFile(ToHandle(handle.fd), buffer, static_cast<DWORD>(maxCount), &got, nullptr);
    CheckErrors(handle);
    if (!ok && !handle.lineError) {
        // A failed read without a line error: the device is gone; never wait on it again.
        handle.vanished = true;
        return 0;
    }
    if (handle.lineError)
        return 0;
    return static_cast<int>(got);
}

void PurgeComInput(PortHandle& handle) {
    if (handle.empty())
        return;
    if (handle.stream) {
        handle.stream->Purge();
        return;
    }
    ::PurgeComm(ToHandle(handle.fd), PURGE_RXABORT | PURGE_RXCLEAR);
    handle.readAhead.clear();
    handle.markState = 0;
}

InputWait WaitComInput(PortHandle& handle, const Deadline& until) {
    if (handle.empty())
        return InputWait::Event;
    if (handle.stream)
        return handle.stream->Wait(until);
    if (!handle.readAhead.empty())
        return InputWait::Input;
    // The port is opened without overlapped I/O, so the driver's input count is watched in
    // millisecond steps instead of waiting on a communications event.
    for (;;) {
        DWORD errors = 0;
        COMSTAT status{};
        if (!::ClearCommError(ToHandle(handle.fd), &errors, &status)) {
            handle.vanished = true;
            return InputWait::Event;
        }
        if (errors & kLineErrors) {
            handle.lineError = true;
            return InputWait::Event;
        }
        if (status.cbInQue > 0)
            return InputWait::Input;
        if (until.Passed())
            return InputWait::Quiet;
        ::Sleep(1);
    }
}

bool ComPortIsFree(const PortMap& ports, int portNumber) {
    const HANDLE h = OpenExclusive(ports, portNumber);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(h);
    return true;
}

} // namespace orv
