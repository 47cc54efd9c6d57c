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

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

// Makes linkPath a symlink to target, replacing any existing entry in one rename.
// Throws std::runtime_error.
void PublishSymlink(const std::string& linkPath, const std::string& target);
// Removes linkPath if it is a symlink; anything else is left alone.
void RemoveSymlink(const std::string& linkPath);

} // namespace sim
