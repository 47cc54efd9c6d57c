// Round trip of a line exchange over a pseudo-terminal against an instant peer, next to the
// time the same bytes take on a 115200 bit/s wire.

#include "Figures.h"

#include "link/Deadline.h"
#include "link/Exchanges.h"
#include "link/PortNames.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orv::bench {

namespace {

constexpr const char* kCommand = "GET_STATE";
// Serve writes this reply with a literal length of 8, six letters plus CR and LF, so the text and
// that number must change together.
constexpr const char* kReply = "MST_ON\r\n";

// Answers every complete command at once.
class InstantPeer {
public:
    // The terminal starts raw, so it neither echoes the command nor alters the CR LF of the reply.
    // A link left at this path is removed first, because create_symlink fails on an existing name.
    // The thread starts last, once master_ is open.
    explicit InstantPeer(const std::string& link) : link_(link) {
        termios raw{};
        ::cfmakeraw(&raw);
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        std::filesystem::remove(link_);
        std::filesystem::create_symlink(name, link_);
        thread_ = std::thread([this] { Serve(); });
    }
    // Joins before closing, so Serve never polls a closed descriptor; its 20 ms poll limit bounds
    // how long an idle peer takes to see stop_.
    ~InstantPeer() {
        stop_ = true;
        thread_.join();
        ::close(master_);
        ::close(slave_);
        std::filesystem::remove(link_);
    }

private:
    void Serve() {
        std::string pending;
        char buffer[256];
        const std::string command(kCommand);
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            pending.append(buffer, static_cast<size_t>(n));
            // Commands are counted by length, not compared: with the 9 bytes of GET_STATE, 20
            // pending bytes give two replies and leave 2 bytes waiting for the next read.
            while (pending.size() >= command.size()) {
                pending.erase(0, command.size());
                [[maybe_unused]] const ssize_t w = ::write(master_, kReply, 8);
            }
        }
    }

    std::string link_;
    // The slave end stays open here too, so the master does not report a hang-up while the
    // console's side is closed.
    int master_ = -1, slave_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

void LineExchangeFigures() {
    const std::string dir = BenchFolder("line").string();
    std::filesystem::create_directories(dir);
    {
        InstantPeer peer(dir + "/COM1");
        PortHandle port;
        if (!OpenComPort(PortMap(dir), 1, port, ComBaudRate))
            throw std::runtime_error("cannot open the benchmark port");
        std::vector<double> rtt;
        for (int i = 0; i < 200; ++i) {
            const long long start = MonotonicNs();
            if (!LineExchange(port, kCommand, kDefaultReply).Ok())
                throw std::runtime_error("benchmark peer did not answer");
            rtt.push_back(static_cast<double>(MonotonicNs() - start) / 1e6);
        }
        CloseComPort(port);
        std::sort(rtt.begin(), rtt.end());
        // Ten bits go on the wire per byte: 9 command and 8 reply bytes make 170 bits, about 1.476
        // ms at 115200 bit/s.
        const double bits = 10.0 * (std::string(kCommand).size() + std::string(kReply).size());
        Print("line_rtt_ms", rtt[rtt.size() / 2]);
        // With 200 sorted samples this is index 198, the second longest round trip.
        Print("line_rtt_p99_ms", rtt[rtt.size() * 99 / 100]);
        Print("line_wire_ms", bits / 115200.0 * 1000.0);
    }
    std::filesystem::remove_all(dir);
}

} // namespace orv::bench
