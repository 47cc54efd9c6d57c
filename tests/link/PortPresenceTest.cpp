// Seeing a port appear and vanish without opening it or sending anything.

#include "PtyPeer.h"

#include "common/TempDir.h"

#include "link/PortPresence.h"
#include "link/SerialPort.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orv {
namespace {

using test::PtyPeer;
using ::test::TempDir;

TEST(PortPresence, APortFolderEntryIsPresentWhileItLeadsToADevice) {
    TempDir dir;
    const PortMap ports(dir.Path());
    EXPECT_FALSE(PortPresent(ports, 2)) << "nothing there";
    EXPECT_FALSE(PortPresent(ports, 0));
    {
        const PtyPeer peer(dir.Path(), 2);
        EXPECT_TRUE(PortPresent(ports, 2));
        // A port the console holds is there all the same, and asking sends nothing.
        PortHandle held;
        ASSERT_TRUE(OpenComPort(ports, 2, held, ComBaudRate));
        EXPECT_TRUE(PortPresent(ports, 2));
        CloseComPort(held);
        EXPECT_TRUE(peer.Received().empty());
    }
    EXPECT_FALSE(PortPresent(ports, 2)) << "unplugged: its name went";

    // A name left behind whose device went away is no port.
    std::filesystem::create_symlink(dir.Path() + "/gone", dir.Path() + "/COM4");
    EXPECT_FALSE(PortPresent(ports, 4));
}

TEST(PortPresence, TheSystemMappingHasNoPortsBeyondItsLastNumber) {
    const PortMap ports;
    EXPECT_FALSE(PortPresent(ports, kLastScannedPort + 1));
    EXPECT_FALSE(PortPresent(ports, -1));
}

} // namespace
} // namespace orv
