#pragma once
// The logged exchanges through which the console's behaviours talk to the devices: each request
// and its reply (or what went wrong) is written into the exchange log as the operator reads it.

#include "console/Console.h"
#include "link/Exchanges.h"

#include <QString>

#include <string_view>

namespace orv {

// Logged line exchanges with the base station (guarded by the base link's Connected). When the base
// is not connected: the message box "Пристрій не підключено", nothing logged or sent,
// ExchangeNoReply.
Reply LoggedExchange(Console& console, std::string_view command, std::string_view marker = {});
// The same with the request logged exactly as passed and the reply not returned.
ExchangeResult LoggedCommand(Console& console, std::string_view command);
// A transmit power command: a probe on the base port, logged as LoggedCommand logs; after a
// failure other than a late reply the base's power adds an empty line, the subscriber's not.
Reply LoggedPowerExchange(Console& console, std::string_view command, bool basePower);
// Logged exchanges on the directly connected subscriber and on the demodulator.
Reply SubscriberExchange(Console& console, std::string_view command, std::string_view marker = {});
Reply DemodulatorExchange(Console& console, std::string_view command, std::string_view marker = {});
// LoggedExchange and DemodulatorExchange for a command that carries a secret (the video-link
// password): every occurrence of secret in the logged request and reply shows as asterisks.
Reply LoggedSecretExchange(Console& console, std::string_view command, std::string_view secret);
Reply DemodulatorSecretExchange(Console& console, std::string_view command,
                                std::string_view secret);

// The log texts of a failed exchange ("Перевищено довжину повідомлення", ...); empty for 0.
QString ExchangeFailureText(ExchangeResult result);

} // namespace orv
