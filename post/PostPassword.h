#pragma once
// The password of the command post's broker, kept in the system's credential store (QtKeychain:
// the Secret Service on Linux; on Windows the Credential Manager, PostPasswordWin32.cpp), never
// in the settings file. Reading and writing are asynchronous: the answer comes through the
// event loop.

#include <QObject>
#include <QString>

#include <functional>

namespace post {

// Reads the password kept for user; done gets it (empty when none is kept or the store is not
// there) and, when the store failed, why.
void ReadPostPassword(const QString& user, QObject* context,
                      std::function<void(const QString& password, const QString& problem)> done);
// Keeps password for user (an empty one removes what was kept); done gets why it failed, or
// an empty text.
void WritePostPassword(const QString& user, const QString& password, QObject* context,
                       std::function<void(const QString& problem)> done);

} // namespace post
