/*
 * Applies the options to a mosquitto handle that the caller keeps owning, and turns library
 * results into text. Only the TLS step can end the set-up early, before the user name is set.
 */
#include "post/ClientSetUp.h"

#include <mosquitto.h>

#include <cerrno>
#include <cstring>

namespace post {

QString ResultText(int result) {
    // The real cause is in errno here, so this must run before another call overwrites it.
    if (result == MOSQ_ERR_ERRNO) {
#ifdef _WIN32
        // The library leaves a Windows Sockets error there, which the C library has no words
        // for; the system has.
        if (errno >= 10000)
            return qt_error_string(errno);
#endif
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    return QString::fromUtf8(mosquitto_strerror(result));
}

QString SetUpClient(mosquitto* handle, const ClientOptions& options) {
    mosquitto_int_option(handle, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    if (options.tls) {
        // Named arrays keep the bytes alive while the library reads the pointers.
        const QByteArray ca = options.caFile.toLocal8Bit();
        const QByteArray cert = options.certFile.toLocal8Bit();
        const QByteArray key = options.keyFile.toLocal8Bit();
        // An empty certificate or key path is passed as null, meaning none is given, not as a file
        // with an empty name.
        const int result = mosquitto_tls_set(handle, ca.constData(), nullptr,
                                             cert.isEmpty() ? nullptr : cert.constData(),
                                             key.isEmpty() ? nullptr : key.constData(), nullptr);
        if (result != MOSQ_ERR_SUCCESS)
            return QStringLiteral("файли TLS не прочитано (%1)").arg(ResultText(result));
    }
    if (!options.user.isEmpty()) {
        const QByteArray user = options.user.toUtf8();
        const QByteArray password = options.password.toUtf8();
        // An empty password goes as null, so the user name is set without one.
        mosquitto_username_pw_set(handle, user.constData(),
                                  password.isEmpty() ? nullptr : password.constData());
    }
    return {};
}

} // namespace post
