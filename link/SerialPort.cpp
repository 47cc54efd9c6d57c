#include "link/SerialPort.h"

#include "link/Deadline.h"
#include "link/PortNames.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace orv {

namespace {

// Waits on the port's descriptor until it is ready or the deadline passes (ppoll, restarted
// after signals). True when the descriptor reported an event.
bool PollUntil(const Deadline& until, pollfd& p) {
    for (;;) {
        const long long left = until.LeftNs();
        if (left <= 0) {
            p.revents = 0;
            return false;
        }
        const timespec wait{static_cast<time_t>(left / 1000000000LL),
                            static_cast<long>(left % 1000000000LL)};
        const int r = ::ppoll(&p, 1, &wait, nullptr);
        if (r > 0)
            return true;
        if (r == 0 || errno != EINTR)
            return false;
    }
}

constexpr int kReadIntervalMs = 2;
constexpr int kReadTotalPerByteMs = 1;
constexpr int kReadTotalConstantMs = 10;
constexpr int kWriteTotalPerByteMs = 1;
constexpr int kWriteTotalConstantMs = 10;

speed_t SpeedCode(int baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    case 460800:
        return B460800;
    case 921600:
        return B921600;
    default:
        return B0;
    }
}

// Opens the device exclusively: flock keeps out every other opener, also root; TIOCEXCL keeps
// out programs that do not use flock (root excepted).
int OpenExclusive(const PortMap& ports, int portNumber) {
    const std::string path = ports.Path(portNumber);
    if (path.empty())
        return -1;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    ::ioctl(fd, TIOCEXCL); // not every device supports it; flock already holds the port
    return fd;
}

int CloseExclusive(int fd) {
    ::ioctl(fd, TIOCNXCL);
    return ::close(fd);
}

// A pseudo-terminal has no modem lines: ENOTTY (older kernels EINVAL) is not a failure.
bool DropModemLines(int fd) {
    int lines = TIOCM_DTR | TIOCM_RTS;
    if (::ioctl(fd, TIOCMBIC, &lines) == 0)
        return true;
    return errno == ENOTTY || errno == EINVAL;
}

bool ApplyLineSettings(int fd, int baud) {
    const speed_t speed = SpeedCode(baud);
    if (speed == B0)
        return false;
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | IGNPAR | ISTRIP | IGNBRK);
    // Line errors are marked in the input (0xFF 0x00 byte) so that they can be latched.
    tio.c_iflag |= INPCK | PARMRK;
    // With O_NONBLOCK, VMIN 1 makes an empty queue read as EAGAIN and a hangup as end of file
    // (VMIN 0 would read both as 0 bytes). Time-outs are kept by the caller's deadlines.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0)
        return false;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return false;
    termios check{};
    if (::tcgetattr(fd, &check) != 0)
        return false;
    return (check.c_cflag & CSIZE) == CS8 && !(check.c_cflag & PARENB) &&
           !(check.c_cflag & CSTOPB) && !(check.c_iflag & (IXON | IXOFF)) &&
           ::cfgetospeed(&check) == speed;
}

// Removes the driver's marks from raw input in place: 0xFF 0xFF is a data byte 0xFF,
// 0xFF 0x00 x is a byte received with a line error (latched, the byte dropped).
int Unmark(PortHandle& handle, unsigned char* bytes, int count) {
    int out = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned char b = bytes[i];
        switch (handle.markState) {
        case 0:
            if (b == 0xFF)
                handle.markState = 1;
            else
                bytes[out++] = b;
            break;
        case 1:
            if (b == 0xFF) {
                bytes[out++] = 0xFF;
                handle.markState = 0;
            } else if (b == 0x00) {
                handle.markState = 2;
            } else { // not a mark the driver writes: keep the byte
                bytes[out++] = b;
                handle.markState = 0;
            }
            break;
        default:
            handle.lineError = true;
            handle.markState = 0;
            break;
        }
    }
    return out;
}

} // namespace

bool OpenComPort(const PortMap& ports, int portNumber, PortHandle& handle, int baud) {
    if (portNumber == 0)
        return false;
    handle = PortHandle{.owner = handle.owner};
    const int fd = OpenExclusive(ports, portNumber);
    if (fd < 0)
        return false;
    if (!ApplyLineSettings(fd, baud) || !DropModemLines(fd)) {
        CloseExclusive(fd);
        return false;
    }
    ::tcflush(fd, TCOFLUSH);
    ::tcflush(fd, TCIFLUSH);
    handle.fd = fd;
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
    const bool ok = CloseExclusive(handle.fd) == 0;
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
    const Deadline deadline(count * kWriteTotalPerByteMs + kWriteTotalConstantMs);
    const auto* data = static_cast<const unsigned char*>(bytes);
    int done = 0;
    while (done < count) {
        const ssize_t n = ::write(handle.fd, data + done, static_cast<size_t>(count - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            if (errno == EIO || errno == ENXIO)
                handle.vanished = true;
            break;
        }
        pollfd p{handle.fd, POLLOUT, 0};
        if (!PollUntil(deadline, p) || (p.revents & (POLLHUP | POLLERR)))
            break;
    }
    return done;
}

int ReadComPort(PortHandle& handle, void* buffer, int maxCount) {
    if (handle.empty() || maxCount <= 0)
        return 0;
    if (handle.stream)
        return handle.stream->Read(static_cast<char*>(buffer), maxCount);
    if (handle.lineError || handle.vanished)
        return 0;
    const Deadline total(maxCount * kReadTotalPerByteMs + kReadTotalConstantMs);
    auto* out = static_cast<unsigned char*>(buffer);
    int have = 0;
    bool sawByte = false;
    Deadline interval(0);
    while (have < maxCount) {
        const ssize_t n = ::read(handle.fd, out + have, static_cast<size_t>(maxCount - have));
        if (n > 0) {
            have += Unmark(handle, out + have, static_cast<int>(n));
            if (handle.lineError)
                return 0;
            sawByte = true;
            interval = Deadline(kReadIntervalMs);
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            // End of file or an I/O error: the device is gone; never wait on it again.
            handle.vanished = true;
            break;
        }
        const Deadline& until = sawByte && interval.Before(total) ? interval : total;
        pollfd p{handle.fd, POLLIN, 0};
        if (!PollUntil(until, p))
            break; // the interval or the total time-out ran out
        if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN)) {
            handle.vanished = true;
            break;
        }
    }
    return have;
}

void PurgeComInput(PortHandle& handle) {
    if (handle.empty())
        return;
    if (handle.stream) {
        handle.stream->Purge();
        return;
    }
    ::tcflush(handle.fd, TCIFLUSH);
    handle.markState = 0;
}

InputWait WaitComInput(PortHandle& handle, const Deadline& until) {
    if (handle.empty())
        return InputWait::Event;
    if (handle.stream)
        return handle.stream->Wait(until);
    pollfd p{handle.fd, POLLIN, 0};
    if (!PollUntil(until, p))
        return InputWait::Quiet;
    return (p.revents & POLLIN) != 0 ? InputWait::Input : InputWait::Event;
}

bool ComPortIsFree(const PortMap& ports, int portNumber) {
    const int fd = OpenExclusive(ports, portNumber);
    if (fd < 0)
        return false;
    CloseExclusive(fd);
    return true;
}

} // namespace orv
