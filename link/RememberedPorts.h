#pragma once
// The COM numbers where each device was last found, kept in the console's settings so that
// the next connection tries them first.

#include <QString>

namespace orv {

// The device's key in the settings: "base", "subscriber", "demodulator".
// The port remembered for it; 0 when none (or what is stored is not a port number).
int RememberedPort(const QString& device);
void RememberPort(const QString& device, int com);

} // namespace orv
