#pragma once
// A port's description in a list's tool tip, the same on every platform.

#include <QString>

namespace orv {

// The maker, the product and the serial number as one text, each word once: the maker's name
// often opens the product's already ("FTDI" and "FTDI FT232R USB UART").
QString PortDescription(const QString& maker, const QString& product, const QString& serial);

} // namespace orv
