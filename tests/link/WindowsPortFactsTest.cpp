// Reading what Windows' device installation API reports of a COM port: the COM name of a
// friendly name, the adapter's serial number of a device instance ID, and the description a
// port list shows. The texts come from drivers: anything odd names no port and no serial.

#include "link/WindowsPortFacts.h"
#include "link/PortDescription.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(WindowsPortFacts, ThePortAFriendlyNameEndsWith) {
    const struct {
        const char* name;
        const char* port;
    } cases[] = {
        {"USB Serial Port (COM3)", "COM3"},
        {"Communications Port (COM1)", "COM1"},
        {"Silicon Labs CP210x USB to UART Bridge (COM12)", "COM12"},
        {"USB-SERIAL CH340 (com4) ", "COM4"},
        {"Standard Serial over Bluetooth link (COM5)", "COM5"},
        {"Intel(R) Active Management Technology - SOL (COM6)", "COM6"},
        {"(COM7) Virtual port", ""},
        {"Printer Port (LPT1)", ""},
        {"Port (COM)", ""},
        {"COM8", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortOfFriendlyName(QString::fromUtf8(c.name)), c.port) << c.name;
}

TEST(WindowsPortFacts, TheSerialNumberOfADeviceInstance) {
    const struct {
        const char* instance;
        const char* serial;
    } cases[] = {
        // The USB device's own serial number, in its own letter case.
        {R"(USB\VID_0403&PID_6001\A6008isP)", "A6008isP"},
        {R"(usb\vid_2341&pid_0043\85736323838351F0A1D1)", "85736323838351F0A1D1"},
        // FTDI's driver: the serial number with the channel's letter, in the middle part.
        {R"(FTDIBUS\VID_0403+PID_6001+A6008ISPA\0000)", "A6008ISPA"},
        {R"(FTDIBUS\VID_0403+PID_6010+FT4ABCDEB\0000)", "FT4ABCDEB"},
        // Made up by Windows: a device without a serial number, a composite device's port.
        {R"(USB\VID_1A86&PID_7523\5&2B3C4D5E&0&3)", ""},
        {R"(USB\VID_2341&PID_0043&MI_00\6&2C5C7B3A&0&0000)", ""},
        // Buses that carry no serial number of an adapter.
        {R"(ACPI\PNP0501\1)", ""},
        {R"(BTHENUM\{00001101-0000-1000-8000-00805F9B34FB}_LOCALMFG&0002\7&1A2B3C&0&000000000000_00000000)",
         ""},
        {R"(ROOT\PORTS\0000)", ""},
        // Malformed.
        {R"(FTDIBUS\VID_0403+PID_6001\0000)", ""},
        {R"(USB\VID_0403&PID_6001)", ""},
        {R"(USB\VID_0403&PID_6001\A\B)", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SerialOfInstanceId(QString::fromUtf8(c.instance)), c.serial) << c.instance;
}

TEST(WindowsPortFacts, APortsEntry) {
    const struct {
        const char* what;
        WindowsPortFacts facts;
        const char* location;
        const char* description;
    } cases[] = {
        {"FTDI's driver, with the product's name from the bus",
         {"COM3", "USB Serial Port (COM3)", R"(FTDIBUS\VID_0403+PID_6001+A6008ISPA\0000)",
          R"(USB\VID_0403&PID_6001\A6008ISP)", "FTDI", "FT232R USB UART"},
         "COM3",
         "FTDI FT232R USB UART A6008ISPA"},
        {"no name from the bus: the friendly name without its port",
         {"COM3", "USB Serial Port (COM3)", R"(FTDIBUS\VID_0403+PID_6001+A6008ISPA\0000)", "",
          "FTDI", ""},
         "COM3",
         "FTDI USB Serial Port A6008ISPA"},
        {"a composite device: the serial number of its parent",
         {"COM7", "USB Serial Device (COM7)", R"(USB\VID_2341&PID_0043&MI_00\7&1F2E3D4C&0&0000)",
          R"(USB\VID_2341&PID_0043\85736323838351F0A1D1)", "Microsoft", "Arduino Uno"},
         "COM7",
         "Microsoft Arduino Uno 85736323838351F0A1D1"},
        {"no serial number anywhere",
         {"COM4", "USB-SERIAL CH340 (COM4)", R"(USB\VID_1A86&PID_7523\5&2B3C4D5E&0&3)",
          R"(USB\ROOT_HUB30\4&1B2C3D4E&0&0)", "wch.cn", ""},
         "COM4",
         "wch.cn USB-SERIAL CH340"},
        {"an on-board port: Windows' word for no maker left out",
         {"COM1", "Communications Port (COM1)", R"(ACPI\PNP0501\1)", R"(ACPI\HPQ0001\0)",
          "(Standard port types)", ""},
         "COM1",
         "Communications Port"},
        {"no PortName value: the friendly name's port",
         {"", "Silicon Labs CP210x USB to UART Bridge (com12)", R"(USB\VID_10C4&PID_EA60\0001)", "",
          "Silicon Labs", ""},
         "COM12",
         "Silicon Labs CP210x USB to UART Bridge 0001"},
        {"the PortName value wins over the friendly name",
         {"com9", "USB Serial Port (COM3)", "", "", "", ""},
         "COM9",
         "USB Serial Port"},
        {"nothing names a port",
         {"", "Bluetooth link", "", "", "Microsoft", ""},
         "",
         "Microsoft Bluetooth link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SystemPort port = DescribeWindowsPort(c.facts);
        EXPECT_EQ(port.location, c.location);
        EXPECT_EQ(port.description, QString::fromUtf8(c.description));
    }
}

TEST(PortDescription, EachWordOnceInTheOrderOfMakerProductSerial) {
    EXPECT_EQ(PortDescription("FTDI", "FTDI FT232R USB UART", "A1B2C3"),
              "FTDI FT232R USB UART A1B2C3");
    EXPECT_EQ(PortDescription("", "  USB  Serial ", ""), "USB Serial");
    EXPECT_EQ(PortDescription("", "", ""), "");
}

} // namespace
} // namespace orv
