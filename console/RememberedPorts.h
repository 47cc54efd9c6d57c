#pragma once
// The COM numbers where each device was last found, kept in the console's settings so that
// the next connection tries them first. Only while the operator has switched it on (off by
// default: then nothing is read or written and every scan starts from the lowest port).

#include <QString>

namespace orv {

bool RememberingPorts();
void SetRememberingPorts(bool on);

// The device's key in the settings: "base", "subscriber", "demodulator".
// The port remembered for it; 0 when none, when not remembering, or when what is stored is not
// a port number.
int RememberedPort(const QString& device);
// Keeps com as the device's port while remembering; nothing otherwise.
void RememberPort(const QString& device, int com);

} // namespace orv
