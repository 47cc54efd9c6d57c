/*
 * Turns the raw texts of one Windows device into a port list entry by string rules alone.
 * DescribeWindowsPort picks the best source for each part, falling back on PortOfFriendlyName for
 * the name and on the parent's instance ID for the serial number, and leaves the joining to
 * PortDescription.
 */
#include "link/WindowsPortFacts.h"

#include "link/PortDescription.h"

#include <QRegularExpression>
#include <QStringList>

namespace orv {

QString PortOfFriendlyName(const QString& friendlyName) {
    static const QRegularExpression kTrailingPort(QStringLiteral("\\((COM[0-9]+)\\)\\s*$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kTrailingPort.match(friendlyName);
    return match.hasMatch() ? match.captured(1).toUpper() : QString();
}

QString SerialOfInstanceId(const QString& instanceId) {
    const QStringList parts = instanceId.split(QLatin1Char('\\'));
    // Enumerator, device and instance: an ID that does not split into exactly these three has no
    // serial number to take.
    if (parts.size() != 3)
        return {};
    // Only the bus is compared in upper case; the serial number keeps the case it came in.
    const QString bus = parts[0].toUpper();
    if (bus == QLatin1String("USB")) {
        // USB\VID_v&PID_p\serial: the device's own serial number, unless Windows made one up.
        const QString& serial = parts[2];
        return serial.contains(QLatin1Char('&')) ? QString() : serial;
    }
    if (bus == QLatin1String("FTDIBUS")) {
        // FTDIBUS\VID_v+PID_p+serial\0000: FTDI's driver puts the serial number (with the
        // channel's letter) into the middle part.
        const QStringList fields = parts[1].split(QLatin1Char('+'));
        return fields.size() == 3 ? fields[2] : QString();
    }
    return {};
}

SystemPort DescribeWindowsPort(const WindowsPortFacts& facts) {
    QString location = facts.portName.trimmed();
    if (location.isEmpty())
        location = PortOfFriendlyName(facts.friendlyName);
    QString product = facts.busDescription.trimmed();
    if (product.isEmpty()) {
        product = facts.friendlyName;
        const QString port = PortOfFriendlyName(product);
        // The last bracket is the port's, as the pattern matches at the end only: "Adapter (rev B)
        // (COM3)" becomes "Adapter (rev B)".
        if (!port.isEmpty())
            product = product.left(product.lastIndexOf(QLatin1Char('('))).trimmed();
    }
    QString maker = facts.manufacturer.trimmed();
    if (maker.startsWith(QLatin1Char('(')) && maker.endsWith(QLatin1Char(')')))
        maker.clear();
    QString serial = SerialOfInstanceId(facts.instanceId);
    if (serial.isEmpty())
        serial = SerialOfInstanceId(facts.parentInstanceId);
    // Upper case makes "com3" and "COM3" one location for callers that compare locations exactly.
    return {location.toUpper(), PortDescription(maker, product, serial)};
}

} // namespace orv
