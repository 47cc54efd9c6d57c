/*
 * Splits the trimmed text into host and port text, by brackets if it opens with one and otherwise
 * by a lone colon, then checks both parts in one place. The host is checked only for being
 * non-empty and free of spaces; no name is looked up.
 */
#include "post/BrokerAddress.h"

namespace post {

namespace {

std::optional<int> Port(const QString& text) {
    bool number = false;
    const int port = text.toInt(&number);
    // toInt accepts a leading plus, so "+1883" has to be turned down separately.
    if (!number || port < 1 || port > 65535 || text.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return port;
}

} // namespace

std::optional<BrokerAddress> ParseBrokerAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    BrokerAddress address;
    QString portText;
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        // For "[::1]:1883" close is 4, so the host is "::1" and the rest ":1883".
        address.host = trimmed.mid(1, close - 1);
        const QString rest = trimmed.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return std::nullopt;
            portText = rest.mid(1);
            if (portText.isEmpty())
                return std::nullopt;
        }
    } else {
        const qsizetype colon = trimmed.lastIndexOf(QLatin1Char(':'));
        // More than one colon without brackets: a bare IPv6 address, with no port.
        if (colon >= 0 && trimmed.indexOf(QLatin1Char(':')) == colon) {
            address.host = trimmed.left(colon);
            portText = trimmed.mid(colon + 1);
            // "host:" is refused here, because an empty portText later means the default port.
            if (portText.isEmpty())
                return std::nullopt;
        } else {
            address.host = trimmed;
        }
    }
    if (address.host.isEmpty() || address.host.contains(QLatin1Char(' ')))
        return std::nullopt;
    if (!portText.isEmpty()) {
        const std::optional<int> port = Port(portText);
        if (!port)
            return std::nullopt;
        address.port = *port;
    }
    return address;
}

} // namespace post
