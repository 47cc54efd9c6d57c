#include "console/LoggedExchanges.h"

#include <string>

namespace orv {

namespace {

const char* const kNotConnected = "Пристрій не підключено";

// One logged line exchange; the three devices differ only in port, flag and spacing.
// The power commands go out as probes; a late reply adds no empty line.
struct LoggedVariant {
    Device device;
    bool emptyLineAfterReply;
    bool emptyLineAfterFailure;
    bool probe = false;
};

constexpr LoggedVariant kBase{Device::Base, true, true};
constexpr LoggedVariant kSubscriber{Device::Subscriber, false, false};
constexpr LoggedVariant kDemodulator{Device::Demodulator, true, false};
constexpr LoggedVariant kBasePower{Device::Base, true, true, true};
constexpr LoggedVariant kSubscriberPower{Device::Base, true, false, true};

// Every occurrence of secret in text shown as asterisks.
std::string Masked(std::string_view text, std::string_view secret) {
    std::string shown(text);
    if (secret.empty())
        return shown;
    for (size_t at = shown.find(secret); at != std::string::npos;
         at = shown.find(secret, at + secret.size()))
        shown.replace(at, secret.size(), secret.size(), '*');
    return shown;
}

Reply Logged(Console& console, const LoggedVariant& variant, std::string_view command,
             bool addLineFeedToRequest, std::string_view secret = {},
             std::string_view marker = {}) {
    DeviceLink& device = console.Link(variant.device);
    if (!device.Connected()) {
        console.dialogs.Message(QString::fromUtf8(kNotConnected));
        return {};
    }
    // Taken before anything is logged: after the link's own jobs on it, and after their lines.
    PortHandle& port = device.Port();
    ExchangeLog& log = console.log;
    log.AppendLogLine("Запит:");
    const std::string shown = Masked(command, secret);
    log.AppendLogLine(addLineFeedToRequest ? shown + "\n" : shown);
    Reply reply = variant.probe ? ProbeExchange(port, command, kDefaultReply, marker)
                                : LineExchange(port, command, kDefaultReply, marker);
    if (reply.Ok()) {
        log.AppendLogLine("Відповідь:");
        log.AppendLogLine(Masked(reply.text, secret));
        if (variant.emptyLineAfterReply)
            log.AppendLogLine(QString());
    } else {
        log.AppendLogLine(ExchangeFailureText(reply.result));
        if (variant.emptyLineAfterFailure && reply.result != ExchangeLateReply)
            log.AppendLogLine(QString());
    }
    return reply;
}

} // namespace

QString ExchangeFailureText(ExchangeResult result) {
    switch (result) {
    case ExchangeTooLong:
        return QStringLiteral("Перевищено довжину повідомлення");
    case ExchangeNoReply:
        return QStringLiteral("Немає відповіді");
    case ExchangeLateReply:
        return QStringLiteral("Перевищено час очікування");
    default:
        return {};
    }
}

Reply LoggedExchange(Console& console, std::string_view command, std::string_view marker) {
    return Logged(console, kBase, command, true, {}, marker);
}

ExchangeResult LoggedCommand(Console& console, std::string_view command) {
    return Logged(console, kBase, command, false).result;
}

Reply LoggedPowerExchange(Console& console, std::string_view command, bool basePower) {
    return Logged(console, basePower ? kBasePower : kSubscriberPower, command, false);
}

Reply SubscriberExchange(Console& console, std::string_view command, std::string_view marker) {
    return Logged(console, kSubscriber, command, true, {}, marker);
}

Reply DemodulatorExchange(Console& console, std::string_view command, std::string_view marker) {
    return Logged(console, kDemodulator, command, true, {}, marker);
}

Reply LoggedSecretExchange(Console& console, std::string_view command, std::string_view secret) {
    return Logged(console, kBase, command, true, secret);
}

Reply DemodulatorSecretExchange(Console& console, std::string_view command,
                                std::string_view secret) {
    return Logged(console, kDemodulator, command, true, secret);
}

} // namespace orv
