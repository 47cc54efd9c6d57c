/*
 * Finds the present COM ports through SetupAPI in two passes, by device interface and then by
 * setup class, both feeding one list. For every device a pass enumerates, the property, registry
 * and instance ID readers fill a WindowsPortFacts, which DescribeWindowsPort turns into an entry.
 * An entry without a location, or with one already listed, is dropped. A reader that fails gives
 * an empty text rather than an error, so a device that lacks some facts can still be listed.
 */
#include "link/SystemPorts.h"

#include "link/WindowsPortFacts.h"

// The device property keys and class GUIDs are defined here (initguid.h before the headers
// that declare them); GUID_DEVINTERFACE_COMPORT comes with windows.h (winioctl.h).
// clang-format off
#include <initguid.h>
#include <windows.h>
#include <cfgmgr32.h>
#include <devguid.h>
#include <devpkey.h>
#include <setupapi.h>
// clang-format on

#include <vector>

namespace orv {

namespace {

QString Text(const std::vector<wchar_t>& buffer) {
    // The first string of the buffer (a REG_MULTI_SZ holds several), without its terminator.
    return QString::fromWCharArray(buffer.data(),
                                   static_cast<qsizetype>(wcsnlen(buffer.data(), buffer.size())));
}

QString RegistryText(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property) {
    DWORD type = 0;
    DWORD size = 0;
    // With no buffer this call only asks for type and size, so its result is ignored; a size still
    // 0 means there is nothing to read.
    SetupDiGetDeviceRegistryPropertyW(set, &device, property, &type, nullptr, 0, &size);
    if (size == 0 || (type != REG_SZ && type != REG_MULTI_SZ))
        return {};
    // The size is in bytes. "COM3" with its terminator takes 10, which makes 5 + 1 elements; the
    // extra one stays zero and ends a text stored without a terminator.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    if (!SetupDiGetDeviceRegistryPropertyW(set, &device, property, nullptr,
                                           reinterpret_cast<PBYTE>(buffer.data()), size, nullptr))
        return {};
    return Text(buffer);
}

QString BusDescription(HDEVINFO set, SP_DEVINFO_DATA& device) {
    DEVPROPTYPE type = 0;
    DWORD size = 0;
    SetupDiGetDevicePropertyW(set, &device, &DEVPKEY_Device_BusReportedDeviceDesc, &type, nullptr,
                              0, &size, 0);
    // Any other property type would be read as characters it does not hold.
    if (size == 0 || type != DEVPROP_TYPE_STRING)
        return {};
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    if (!SetupDiGetDevicePropertyW(set, &device, &DEVPKEY_Device_BusReportedDeviceDesc, &type,
                                   reinterpret_cast<PBYTE>(buffer.data()), size, nullptr, 0))
        return {};
    return Text(buffer);
}

QString InstanceId(DEVINST instance) {
    // The call is told of one element less than there is, so the last stays zero even for an ID of
    // full length.
    std::vector<wchar_t> buffer(MAX_DEVICE_ID_LEN + 1, L'\0');
    if (CM_Get_Device_IDW(instance, buffer.data(), MAX_DEVICE_ID_LEN, 0) != CR_SUCCESS)
        return {};
    return Text(buffer);
}

// The PortName value of the device's hardware key: "COM3".
QString PortName(HDEVINFO set, SP_DEVINFO_DATA& device) {
    const HKEY key = SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    // SetupDiOpenDevRegKey signals failure with INVALID_HANDLE_VALUE, not with a null key.
    if (key == INVALID_HANDLE_VALUE)
        return {};
    std::vector<wchar_t> buffer(64, L'\0');
    DWORD type = 0;
    // In bytes and without the last element: 63 characters, 126 bytes. Registry strings may lack a
    // terminator, and the zero left over supplies it; a longer value makes the query fail and the
    // name empty.
    DWORD size = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
    const LONG read = RegQueryValueExW(key, L"PortName", nullptr, &type,
                                       reinterpret_cast<LPBYTE>(buffer.data()), &size);
    RegCloseKey(key);
    return read == ERROR_SUCCESS && type == REG_SZ ? Text(buffer) : QString();
}

void Collect(HDEVINFO set, std::vector<SystemPort>& ports) {
    SP_DEVINFO_DATA device{};
    // SetupDiEnumDeviceInfo refuses a structure whose cbSize is not set.
    device.cbSize = sizeof device;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &device); ++i) {
        WindowsPortFacts facts;
        facts.portName = PortName(set, device);
        facts.friendlyName = RegistryText(set, device, SPDRP_FRIENDLYNAME);
        facts.manufacturer = RegistryText(set, device, SPDRP_MFG);
        facts.busDescription = BusDescription(set, device);
        facts.instanceId = InstanceId(device.DevInst);
        DEVINST parent = 0;
        // The parent can carry a serial number the port's own ID lacks; without a parent the field
        // stays empty.
        if (CM_Get_Parent(&parent, device.DevInst, 0) == CR_SUCCESS)
            facts.parentInstanceId = InstanceId(parent);
        const SystemPort port = DescribeWindowsPort(facts);
        if (port.location.isEmpty())
            continue;
        // The list is shared by both passes, so a device found by interface and again by class is
        // kept once, as first described.
        bool known = false;
        for (const SystemPort& p : ports)
            known = known || p.location == port.location;
        if (!known)
            ports.push_back(port);
    }
}

} // namespace

std::vector<SystemPort> SystemPorts() {
    std::vector<SystemPort> ports;
    // The devices that offer the COM port interface, and the members of the Ports class that
    // some drivers install without it.
    const HDEVINFO withInterface = SetupDiGetClassDevsW(
        &GUID_DEVINTERFACE_COMPORT, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (withInterface != INVALID_HANDLE_VALUE) {
        Collect(withInterface, ports);
        // Released only after Collect, whose device data is valid only along with its set.
        SetupDiDestroyDeviceInfoList(withInterface);
    }
    // Without DIGCF_DEVICEINTERFACE the GUID is taken as a setup class, not as an interface.
    const HDEVINFO inClass =
        SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (inClass != INVALID_HANDLE_VALUE) {
        Collect(inClass, ports);
        SetupDiDestroyDeviceInfoList(inClass);
    }
    return ports;
}

} // namespace orv
