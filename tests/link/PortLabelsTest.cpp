// Naming the ports in lists: the COM number, the device behind it and what the system knows
// of that device.

#include "PtyPeer.h"

#include "common/TempDir.h"

#include "console/PortScan.h"
#include "journal/ExchangeLog.h"
#include "link/PortLabels.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>

namespace orv {
namespace {

using test::PtyPeer;
using ::test::TempDir;

// The expected text is built from the link itself, since the number under /dev/pts differs from
// run to run.
TEST(PortLabels, APortFolderEntryShowsTheTargetOfItsLink) {
    TempDir dir;
    const PtyPeer peer(dir.Path(), 3);
    const PortMap ports(dir.Path());
    // read_symlink throws when COM3 is missing or is no link, so a peer that left none ends the
    // test here, before any label is compared.
    const std::string target = std::filesystem::read_symlink(dir.Path() + "/COM3");
    ASSERT_TRUE(target.starts_with("/dev/pts/")) << target;

    const PortLabels labels(ports);
    EXPECT_EQ(labels.Label(3), QString::fromStdString("COM3 — " + target));
    // Nothing there: the entry's own path says where the console looks.
    EXPECT_EQ(labels.Label(9), QString::fromStdString("COM9 — " + dir.Path() + "/COM9"));
}

TEST(PortLabels, WhatTheSystemKnowsFollowsTheDevice) {
    TempDir dir;
    const PtyPeer peer(dir.Path(), 3);
    const PortMap ports(dir.Path());
    const std::string target = std::filesystem::read_symlink(dir.Path() + "/COM3");
    // Known by its device (Linux) or by its COM name (Windows); the first that matches.
    const PortLabels byDevice(ports, {{"/dev/ttyUSB7", "Other"},
                                      {QString::fromStdString(target), "FTDI FT232R USB UART A1"},
                                      {"COM3", "Later"}});
    // Two entries fit port 3, the second by its device path and the third by "COM3"; the list's
    // order decides, so "Later" must not show.
    EXPECT_EQ(byDevice.Label(3),
              QString::fromStdString("COM3 — " + target + " — FTDI FT232R USB UART A1"));
    const PortLabels byName(ports, {{"COM3", "FTDI USB Serial Port A6008ISPA"}, {"COM4", "x"}});
    EXPECT_EQ(byName.Label(3),
              QString::fromStdString("COM3 — " + target + " — FTDI USB Serial Port A6008ISPA"));
    // An entry that matches but has an empty name adds nothing, not even the dash that would set
    // the name off from the path.
    const PortLabels nameless(ports, {{"COM3", ""}});
    EXPECT_EQ(nameless.Label(3), QString::fromStdString("COM3 — " + target));
}

TEST(PortLabels, TheSystemMappingShowsTheDevicePath) {
    const PortMap ports;
    const PortLabels labels(ports);
    // What follows the path depends on the adapters plugged into this machine.
    EXPECT_TRUE(labels.Label(1).startsWith("COM1 — /dev/ttyUSB0")) << labels.Label(1).toStdString();
    // 1, 17 and 33 lie sixteen apart, and each lands on number 0 of its own device family.
    EXPECT_TRUE(labels.Label(17).startsWith("COM17 — /dev/ttyACM0"));
    EXPECT_TRUE(labels.Label(33).startsWith("COM33 — /dev/ttyS0"));
    // Compared whole, unlike the three above: with no device path, nothing that depends on the
    // machine can follow.
    EXPECT_EQ(labels.Label(64), "COM64") << "a number with no device";
}

TEST(PortLabels, AScanNamesEachEntryAndLogsAsBefore) {
    TempDir dir;
    const PtyPeer first(dir.Path(), 1);
    const PtyPeer second(dir.Path(), 4);
    const PortMap ports(dir.Path());
    // Only AddNamed fills names, so a scan that used plain Add would give the right entries but
    // fail the size check on names.
    struct Named : PortList {
        void Clear() override { entries.clear(); }
        void Add(const QString& text) override { entries << text; }
        void AddNamed(const QString& text, const QString& name) override {
            entries << text;
            names << name;
        }
        QStringList entries, names;
    } list;
    ExchangeLog log;
    ListFreePorts(ports, list, log, 8);

    // The entry stays the bare number; the long label travels beside it as the name.
    EXPECT_EQ(list.entries, (QStringList{"1", "4"}));
    ASSERT_EQ(list.names.size(), 2);
    EXPECT_TRUE(list.names[0].startsWith("COM1 — /dev/pts/")) << list.names[0].toStdString();
    EXPECT_TRUE(list.names[1].startsWith("COM4 — /dev/pts/"));
    ASSERT_EQ(log.Lines().size(), 2u);
    // The log too carries just the number, without the label's device path.
    EXPECT_EQ(log.Lines()[0].text, "ComPort № - 1");
    EXPECT_EQ(log.Lines()[1].text, "ComPort № - 4");
}

} // namespace
} // namespace orv
