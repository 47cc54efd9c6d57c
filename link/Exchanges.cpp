#include "link/Exchanges.h"

#include "link/Pauses.h"

#include <algorithm>
#include <vector>

namespace orv {

namespace {

constexpr int kProbePollMs = 2;
constexpr int kBlockChunkPauseMs = 2;
constexpr int kBlockReplyPauseMs = 10;
constexpr int kSmallestBlockReply = 2;

const char* const kNotConnected = "Пристрій не підключено";

bool TimeLimitPassed(std::uint32_t start) {
    return static_cast<std::uint32_t>(TickCountMs() - start) > kReplyTimeLimitMs;
}

void Write(PortHandle& port, std::string_view bytes) {
    WriteComPort(port, bytes.data(), static_cast<int>(bytes.size()));
}

// One logged line exchange; the three devices differ only in port, flag and spacing.
struct LoggedVariant {
    PortHandle Console::*port;
    bool Console::*connected;
    bool emptyLineAfterReply;
    bool emptyLineAfterFailure;
};

constexpr LoggedVariant kBase{&Console::BasePort, &Console::BaseConnected, true, true};
constexpr LoggedVariant kSubscriber{&Console::SubscriberPort, &Console::SubscriberConnected, false,
                                    false};
constexpr LoggedVariant kDemodulator{&Console::DemodulatorPort, &Console::DemodulatorConnected,
                                     true, false};

ExchangeResult Logged(Console& console, const LoggedVariant& variant, std::string_view command,
                      std::string& reply, bool addLineFeedToRequest) {
    if (!(console.*variant.connected)) {
        console.dialogs.Message(QString::fromUtf8(kNotConnected));
        return ExchangeNoReply;
    }
    ExchangeLog& log = console.log;
    log.AppendLogLine("Запит:");
    log.AppendLogLine(addLineFeedToRequest ? std::string(command) + "\n" : std::string(command));
    int count = 0;
    const ExchangeResult result =
        LineExchange(console.*variant.port, command, reply, kDefaultReply, count);
    if (result == ExchangeOk) {
        log.AppendLogLine("Відповідь:");
        log.AppendLogLine(std::string_view(reply));
        if (variant.emptyLineAfterReply)
            log.AppendLogLine(QString());
    } else {
        log.AppendLogLine(ExchangeFailureText(result));
        if (variant.emptyLineAfterFailure)
            log.AppendLogLine(QString());
    }
    return result;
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

ExchangeResult ProbeExchange(PortHandle& port, std::string_view command, std::string& reply,
                             int maxReply, int& count) {
    if (static_cast<int>(command.size()) > kMaxCommandLength || maxReply > kMaxProbeReply ||
        maxReply < 1)
        return ExchangeTooLong;
    std::vector<char> buffer(static_cast<size_t>(maxReply));
    const std::uint32_t start = TickCountMs();

    // Polls until a read brings bytes or the time limit has passed (a vanished device ends it
    // at once: it will never answer).
    auto poll = [&]() -> int {
        for (;;) {
            SpinWaitMs(kProbePollMs);
            const int n = ReadComPort(port, buffer.data(), maxReply);
            if (n > 0 || TimeLimitPassed(start) || port.vanished || port.empty())
                return n;
        }
    };

    Write(port, command);
    const int n = poll();
    if (n > 0) {
        const std::string_view got(buffer.data(), static_cast<size_t>(n));
        reply = std::string(got.substr(0, got.find('\0')));
        count = n;
        return ExchangeOk;
    }
    Write(port, command);
    return poll() > 0 ? ExchangeLateReply : ExchangeNoReply;
}

ExchangeResult LineExchange(PortHandle& port, std::string_view command, std::string& reply,
                            int maxReply, int& count) {
    if (static_cast<int>(command.size()) > kMaxCommandLength || maxReply > kMaxLineReply ||
        maxReply < 1)
        return ExchangeTooLong;
    reply.clear();
    Write(port, command);
    const std::uint32_t start = TickCountMs();
    int received = 0;
    char last = 0;
    while (last != '\n') {
        char byte = 0;
        if (ReadComPort(port, &byte, 1) == 1) {
            reply += byte;
            last = byte;
            ++received;
        }
        if (received == maxReply)
            break;
        if (TimeLimitPassed(start) || port.vanished || port.empty())
            return ExchangeNoReply;
    }
    count = received;
    PurgeComInput(port);
    return ExchangeOk;
}

ExchangeResult BlockExchange(PortHandle& port, const std::uint8_t* data, int length,
                             std::uint8_t* replyBuffer, int replyMax, int& count) {
    if (length <= kBlockChunk) {
        WriteComPort(port, data, length);
    } else {
        const int chunks = length / kBlockChunk;
        for (int i = 0; i < chunks; ++i) {
            WriteComPort(port, data + i * kBlockChunk, kBlockChunk);
            SpinWaitMs(kBlockChunkPauseMs);
        }
        if (const int rest = length % kBlockChunk; rest > 0)
            WriteComPort(port, data + chunks * kBlockChunk, rest);
    }
    SpinWaitMs(kBlockReplyPauseMs);
    const int n = ReadComPort(port, replyBuffer, replyMax);
    if (n < kSmallestBlockReply)
        return ExchangeNoReply;
    replyBuffer[n] = 0;
    replyBuffer[n + 1] = 0;
    count = n;
    return ExchangeOk;
}

ExchangeResult LoggedExchange(Console& console, std::string_view command, std::string& reply) {
    return Logged(console, kBase, command, reply, true);
}

ExchangeResult LoggedCommand(Console& console, std::string_view command) {
    std::string scratch;
    return Logged(console, kBase, command, scratch, false);
}

ExchangeResult SubscriberExchange(Console& console, std::string_view command, std::string& reply) {
    return Logged(console, kSubscriber, command, reply, true);
}

ExchangeResult DemodulatorExchange(Console& console, std::string_view command, std::string& reply) {
    return Logged(console, kDemodulator, command, reply, true);
}

} // namespace orv
