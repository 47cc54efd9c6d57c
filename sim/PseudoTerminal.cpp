/*
 * Creates a raw pseudo-terminal pair, watches its slave for closes and publishes the slave's path
 * under a stable link name. Open fills a local object, so an exception at a later step closes what
 * was opened before it. A descriptor of -1 means not open, which lets Close run repeatedly and
 * leaves a moved-from object with nothing to close. After a close event the caller drains the
 * watch and then calls ReleaseStaleExclusive, repeating the latter while it returns false.
 */
#include "sim/PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace sim {

namespace {
std::runtime_error SystemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}
} // namespace

PseudoTerminal::~PseudoTerminal() {
    Close();
}

PseudoTerminal::PseudoTerminal(PseudoTerminal&& other) noexcept
    : master_(std::exchange(other.master_, -1)), slave_(std::exchange(other.slave_, -1)),
      closeWatch_(std::exchange(other.closeWatch_, -1)), slavePath_(std::move(other.slavePath_)) {}

PseudoTerminal& PseudoTerminal::operator=(PseudoTerminal&& other) noexcept {
    // Without this test, moving an object onto itself would close its own descriptors.
    if (this != &other) {
        Close();
        master_ = std::exchange(other.master_, -1);
        slave_ = std::exchange(other.slave_, -1);
        closeWatch_ = std::exchange(other.closeWatch_, -1);
        slavePath_ = std::move(other.slavePath_);
    }
    return *this;
}

PseudoTerminal PseudoTerminal::Open() {
    PseudoTerminal pty;
    pty.master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty.master_ < 0)
        throw SystemError("posix_openpt");
    if (grantpt(pty.master_) != 0 || unlockpt(pty.master_) != 0)
        throw SystemError("grantpt/unlockpt");
    char name[128] = {};
    if (ptsname_r(pty.master_, name, sizeof name) != 0)
        throw SystemError("ptsname_r");
    pty.slavePath_ = name;
    pty.slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (pty.slave_ < 0)
        throw SystemError("open " + pty.slavePath_);
    termios tio{};
    if (tcgetattr(pty.slave_, &tio) != 0)
        throw SystemError("tcgetattr");
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    // With both values zero, a raw read returns at once with whatever has arrived, possibly
    // nothing. They are set after cfmakeraw, which may write them itself.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, B115200);
    cfsetospeed(&tio, B115200);
    if (tcsetattr(pty.slave_, TCSANOW, &tio) != 0)
        throw SystemError("tcsetattr");
    // Best effort: without the watch, a stale exclusive mode is only cleared by Unplug/Plug.
    pty.closeWatch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The two events cover slaves opened for writing and those opened read-only.
    if (pty.closeWatch_ >= 0 &&
        inotify_add_watch(pty.closeWatch_, name, IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
        ::close(pty.closeWatch_);
        pty.closeWatch_ = -1;
    }
    const int flags = fcntl(pty.master_, F_GETFL);
    if (flags < 0 || fcntl(pty.master_, F_SETFL, flags | O_NONBLOCK) != 0)
        throw SystemError("fcntl O_NONBLOCK");
    return pty;
}

void PseudoTerminal::Close() {
    if (closeWatch_ >= 0)
        ::close(closeWatch_);
    closeWatch_ = -1;
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = -1;
    master_ = -1;
    slavePath_.clear();
}

void PseudoTerminal::DrainCloseWatch() {
    char buffer[1024];
    // The watch is non-blocking, so the loop ends when it is empty. The events' contents do not
    // matter, just that a close happened.
    while (closeWatch_ >= 0 && ::read(closeWatch_, buffer, sizeof buffer) > 0) {
    }
}

bool PseudoTerminal::ReleaseStaleExclusive() {
    if (slave_ < 0)
        return true;
    int exclusive = 0;
    if (::ioctl(slave_, TIOCGEXCL, &exclusive) != 0 || exclusive == 0)
        return true;
    // The lock is a probe: taking it without waiting succeeds when no other open of the port holds
    // one, and it is given back at once.
    if (::flock(slave_, LOCK_EX | LOCK_NB) != 0)
        return false; // the port is still held
    ::flock(slave_, LOCK_UN);
    ::ioctl(slave_, TIOCNXCL);
    return true;
}

void PublishSymlink(const std::string& linkPath, const std::string& target) {
    // A hidden temporary name beside the link, so that no one listing the folder sees it.
    const std::size_t slash = linkPath.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    // For "/tmp/COM3" and process 42 this gives "/tmp/.COM3.new42". Staying in the same folder
    // keeps the rename within one file system, where it replaces the old link atomically.
    const std::string temp = linkPath.substr(0, base) + "." + linkPath.substr(base) + ".new" +
                             std::to_string(::getpid());
    ::unlink(temp.c_str());
    if (::symlink(target.c_str(), temp.c_str()) != 0)
        throw SystemError("symlink " + temp);
    if (::rename(temp.c_str(), linkPath.c_str()) != 0) {
        // unlink may change errno, which SystemError reads for its message.
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        throw SystemError("rename " + linkPath);
    }
}

void RemoveSymlink(const std::string& linkPath) {
    // lstat looks at the link itself, so a link whose terminal is already gone is still found and
    // removed.
    struct stat st {};
    if (::lstat(linkPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        ::unlink(linkPath.c_str());
}

} // namespace sim
