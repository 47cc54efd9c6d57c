#pragma once
// Where the command post's broker listens, as the command line names it: "HOST" or
// "HOST:PORT", an IPv6 address in brackets ("[::1]:1883").

#include <QString>

#include <optional>

namespace post {

// The MQTT port without TLS, and with it.
constexpr int kMqttPort = 1883;
constexpr int kMqttTlsPort = 8883;

struct BrokerAddress {
    QString host;
    int port = kMqttPort;

    bool operator==(const BrokerAddress&) const = default;
};

// Empty when text names no host, or its port is not a number from 1 to 65535.
std::optional<BrokerAddress> ParseBrokerAddress(const QString& text);

} // namespace post
