#pragma once
// What a client of the broker, the console's or the post window's, sets up before it connects:
// MQTT 3.1.1, TLS with the given files, the user name and password.

#include "post/MqttClient.h"

#include <QString>

struct mosquitto;

namespace post {

// Empty when the handle is set up as the options say; otherwise why not, in the console's
// words (nothing is worth trying then).
QString SetUpClient(mosquitto* handle, const ClientOptions& options);
// A libmosquitto result in words.
QString ResultText(int result);

} // namespace post
