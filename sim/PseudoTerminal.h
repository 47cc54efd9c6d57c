// A pseudo-terminal pair whose slave side stays open here, so that the other side opening and
// closing the slave never hangs up the master; plus atomic publishing of a port symlink.
#pragma once

#include <string>

namespace sim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    PseudoTerminal(PseudoTerminal&& other) noexcept;
    PseudoTerminal& operator=(PseudoTerminal&& other) noexcept;

    // Opens a new pair: master non-blocking, slave in raw mode. Throws std::runtime_error.
    static PseudoTerminal Open();

    bool IsOpen() const { return master_ >= 0; }
    int Master() const { return master_; }
    const std::string& SlavePath() const { return slavePath_; }
    // Closes both ends; whoever holds the slave open then sees a hang-up.
    void Close();

    // Because the slave stays open here, the terminal is never closed for the last time, and
    // an exclusive mode (TIOCEXCL) set by a program that has closed the port again would keep
    // everyone else out. CloseWatch() is readable when some program closed the slave;
    // DrainCloseWatch() empties it. ReleaseStaleExclusive() clears the exclusive mode when no
    // one holds a lock (flock) on the port any more; true when the mode is clear.
    int CloseWatch() const { return closeWatch_; }
    void DrainCloseWatch();
    bool ReleaseStaleExclusive();

private:
    int master_ = -1;
    int slave_ = -1;
    int closeWatch_ = -1;
    std::string slavePath_;
};

// Makes linkPath a symlink to target, replacing any existing entry in one rename.
// Throws std::runtime_error.
void PublishSymlink(const std::string& linkPath, const std::string& target);
// Removes linkPath if it is a symlink; anything else is left alone.
void RemoveSymlink(const std::string& linkPath);

} // namespace sim
