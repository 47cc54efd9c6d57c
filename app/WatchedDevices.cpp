/*
 * Describes each watched device to a Reconnection as a WatchedDevice: callbacks that tell whether
 * it is connected, ask a port who answers there and reconnect on that port, plus the texts for the
 * operator. Building a description talks to no device; the exchange happens when a callback runs.
 * The callbacks hold references to the console and to the connection or column, so these must
 * outlive the watch that keeps the description.
 */
#include "app/WatchedDevices.h"

namespace app {

// Leaves link and lastPort unnamed, so both keep the defaults of WatchedDevice. The named fields
// must stay in the order the struct declares them, as designated initializers require. In
// otherSerial, %2 stands for the serial number that answered and %3 for the one expected, so the
// order of the arguments matters.
WatchedDevice WatchedBase(const orv::Console& console, BaseConnection& connection) {
    return {
        .connected = [&console] { return console.base.Connected(); },
        .ask = [&connection](int com,
                             std::string& serial) { return connection.AskBase(com, serial); },
        .reconnect = [&connection](int com) { connection.Reconnect(com); },
        .offer = QStringLiteral("Перепідключити базу на %1"),
        .portBack = QStringLiteral("Порт базової станції %1 знову з'явився."),
        .toConnect =
            QStringLiteral("Натисніть, щоб підключити базову станцію, що відповідає на ньому."),
        .toCheck = QStringLiteral("Натисніть, щоб перевірити, чи відповідає на ньому та сама "
                                  "базова станція (її серійний номер), і підключити її."),
        .silent = QStringLiteral("Базова станція на %1 не відповідає."),
        .other = QStringLiteral("На %1 відповідає не базова станція."),
        .otherSerial = QStringLiteral(
            "На %1 відповідає базова станція з іншим серійним номером (%2 замість %3)."),
    };
}

// Differs from the base in naming its link and its last port, and in asking and reconnecting
// through the column, which keeps the extended window's own connection in use.
WatchedDevice WatchedSubscriber(const orv::Console& console, extended::SubscriberColumn& column) {
    return {
        .connected = [&console] { return console.subscriber.Connected(); },
        .ask = [&column](int com, std::string& serial) { return column.Ask(com, serial); },
        .link = orv::Device::Subscriber,
        .reconnect = [&column](int com) { column.Reconnect(com); },
        .lastPort = extended::kConnectionScanLastPort,
        .offer = QStringLiteral("Підключити абонента %1"),
        .portBack = QStringLiteral("Порт абонента %1 знову з'явився."),
        .toConnect = QStringLiteral("Натисніть, щоб підключити абонента, що відповідає на ньому."),
        .toCheck = QStringLiteral("Натисніть, щоб перевірити, чи відповідає на ньому той самий "
                                  "абонент (його серійний номер), і підключити його."),
        .silent = QStringLiteral("Абонент на %1 не відповідає."),
        .other = QStringLiteral("На %1 відповідає не абонент."),
        .otherSerial =
            QStringLiteral("На %1 відповідає абонент з іншим серійним номером (%2 замість %3)."),
    };
}

// The toCheck and otherSerial texts are left at their defaults, since both speak of comparing
// serial numbers; the remaining texts cover a silent port and a different device.
WatchedDevice WatchedDemodulator(const orv::Console& console, extended::DemodulatorColumn& column) {
    return {
        .connected = [&console] { return console.demodulator.Connected(); },
        .ask = [&column](int com, std::string& serial) { return column.Ask(com, serial); },
        .link = orv::Device::Demodulator,
        .reconnect = [&column](int com) { column.Reconnect(com); },
        .lastPort = extended::kConnectionScanLastPort,
        .offer = QStringLiteral("Підключити COFDM %1"),
        .portBack = QStringLiteral("Порт демодулятора COFDM %1 знову з'явився."),
        .toConnect =
            QStringLiteral("Натисніть, щоб підключити демодулятор COFDM, що відповідає на ньому."),
        .silent = QStringLiteral("Демодулятор COFDM на %1 не відповідає."),
        .other = QStringLiteral("На %1 відповідає не демодулятор COFDM."),
    };
}

} // namespace app
