#include "console/PortIdentifier.h"

#include "link/Pauses.h"
#include "protocol/Commands.h"
#include "protocol/ReplyFields.h"
#include "protocol/TextHelpers.h"

namespace orv {

namespace {

constexpr int kAfterListMs = 100;
constexpr int kWrongTypePauseMs = 20;

} // namespace

void PortIdentifier::ListAndAnnounce(PortList& list) const {
    list.Clear();
    log_.SetLogStyle(std::nullopt, true);
    log_.AppendLogLine("Визначаємо перелік вільних COM-портів");
    log_.AppendLogLine(QString());
    ListFreePorts(ports_, list, log_, profile_.lastPort);
    SleepMs(kAfterListMs);
    log_.AppendLogLine(QString());
    log_.SetLogStyle(LogColour::Green, true, 10);
    log_.AppendLogLine(profile_.connecting);
    log_.AppendLogLine(QString());
    SleepMs(profile_.afterConnectingMs);
}

int PortIdentifier::Identify(PortChoice& choice, PortHandle& port, int tryFirst) const {
    int tried = 0;
    // Tries entry i; the COM number when the device answered there.
    const auto attempt = [&](int i) {
        if (tried++ > 0 && profile_.beforeNextPortMs > 0) {
            SleepMs(profile_.beforeNextPortMs);
            if (i >= choice.Count())
                return 0;
        }
        choice.Choose(i);
        const QString entry = choice.Entry(i);
        if (TryPort(entry, port))
            return TextToInt(entry);
        if (profile_.afterRefusedMs > 0)
            SleepMs(profile_.afterRefusedMs);
        return 0;
    };
    int first = -1;
    for (int i = 0; i < choice.Count() && tryFirst > 0 && first < 0; ++i)
        if (choice.Entry(i) == QString::number(tryFirst))
            first = i;
    if (first >= 0)
        if (const int com = attempt(first))
            return com;
    for (int i = 0; i < choice.Count(); ++i)
        if (i != first)
            if (const int com = attempt(i))
                return com;
    return 0;
}

FoundPort PortIdentifier::Find(PortChoice& choice, const char* owner, int only, int first) const {
    FoundPort found;
    found.port.owner = owner;
    found.com = only > 0 ? TryOnly(choice, found.port, only) : Identify(choice, found.port, first);
    return found;
}

bool PortIdentifier::TryPort(const QString& entry, PortHandle& port) const {
    log_.SetLogStyle(std::nullopt, true);
    log_.AppendLogLine(QStringLiteral("Підключаємося до порту № - ") + entry);
    if (!OpenComPort(ports_, TextToInt(entry), port, profile_.baud)) {
        log_.AppendLogLine(QString::fromUtf8(profile_.openFailed) + entry);
        log_.AppendLogLine(QString());
        return false;
    }
    port.resync = profile_.resync;
    log_.AppendLogLine(QStringLiteral("COM Port № - ") + entry);
    log_.AppendLogLine(QString());
    const Reply reply = profile_.probe(port);
    if (!reply.Ok()) {
        log_.AppendLogLine(reply.result == ExchangeTooLong     ? profile_.tooLong
                           : reply.result == ExchangeLateReply ? profile_.lateReply
                                                               : profile_.noReply);
        log_.AppendLogLine(QString());
        CloseComPort(port);
        return false;
    }
    log_.AppendLogLine("Відповідь:");
    log_.AppendLogLine(std::string_view(reply.text));
    if (!Contains(reply.text, profile_.identity)) {
        SleepMs(kWrongTypePauseMs);
        log_.AppendLogLine(profile_.wrongType);
        log_.AppendLogLine(profile_.wrongTypeNext);
        log_.AppendLogLine(QString());
        CloseComPort(port);
        return false;
    }
    log_.SetLogStyle(LogColour::Green);
    log_.AppendLogLine(profile_.found);
    log_.AppendLogLine(QString());
    log_.AppendLogLine(QStringLiteral("COM порт № - ") + entry);
    log_.AppendLogLine(QString());
    return true;
}

int PortIdentifier::TryOnly(PortChoice& choice, PortHandle& port, int com) const {
    const QString entry = QString::number(com);
    for (int i = 0; i < choice.Count(); ++i)
        if (choice.Entry(i) == entry)
            choice.Choose(i);
    return TryPort(entry, port) ? com : 0;
}

PortAnswer PortIdentifier::Ask(int com, const char* owner, std::string& serial) const {
    serial.clear();
    PortHandle port;
    port.owner = owner;
    if (!OpenComPort(ports_, com, port, profile_.baud))
        return PortAnswer::NotOpened;
    port.resync = profile_.resync;
    const Reply reply = profile_.probe(port);
    const PortAnswer answer = !reply.Ok()                               ? PortAnswer::Silent
                              : Contains(reply.text, profile_.identity) ? PortAnswer::Device
                                                                        : PortAnswer::Other;
    if (answer == PortAnswer::Device && profile_.serialNumber != nullptr) {
        const Reply number = LineExchange(port, kGetSerNumb, kDefaultReply, kNumberMarker);
        if (number.Ok())
            serial = profile_.serialNumber(number.text);
    }
    CloseComPort(port);
    if (answer == PortAnswer::Device && profile_.serialNumber != nullptr && serial.empty())
        return PortAnswer::Unconfirmed;
    return answer;
}

} // namespace orv
