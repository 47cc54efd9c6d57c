#pragma once
// The three devices a reconnection watch can bring back, each with its own connection and
// texts: the base station (the base button's connection), and the extended window's directly
// connected subscriber and demodulator (their columns' connections).

#include "app/BaseConnection.h"
#include "app/Reconnection.h"

#include "extended/DemodulatorColumn.h"
#include "extended/SubscriberColumn.h"

namespace app {

WatchedDevice WatchedBase(const orv::Console& console, BaseConnection& connection);
WatchedDevice WatchedSubscriber(const orv::Console& console, extended::SubscriberColumn& column);
// The demodulator has no serial number: it is only ever offered.
WatchedDevice WatchedDemodulator(const orv::Console& console, extended::DemodulatorColumn& column);

} // namespace app
