/*
 * Implements the password functions over store calls that return their result directly as a code,
 * 0 for success. The store is accessed before the function returns, on the caller's thread; only
 * the answer is put off through Later, so done never runs inside the call itself.
 */
#include "post/PostPassword.h"

#include "post/CredentialStoreWin32.h"

#include <QMetaObject>

#include <algorithm>

namespace post {

namespace {

std::wstring TargetOf(const QString& user) {
    return PostPasswordTarget(user.toStdWString());
}

QString ProblemOf(unsigned long code) {
    return qt_error_string(static_cast<int>(code));
}

// The answer comes through the event loop, as QtKeychain's does elsewhere.
void Later(QObject* context, std::function<void()> answer) {
    // The queued call belongs to context: it runs in the thread context lives in, and is dropped
    // if context is destroyed first.
    QMetaObject::invokeMethod(context, std::move(answer), Qt::QueuedConnection);
}

} // namespace

void ReadPostPassword(const QString& user, QObject* context,
                      std::function<void(const QString&, const QString&)> done) {
    std::wstring secret;
    const unsigned long code = ReadCredential(TargetOf(user), &secret);
    QString password;
    QString problem;
    // A missing entry leaves both texts empty, which tells the caller that nothing is kept, as
    // opposed to a store that failed.
    if (code == 0)
        password = QString::fromStdWString(secret);
    else if (code != kCredentialNotFound)
        problem = ProblemOf(code);
    // Overwrites this buffer before it is freed. It has to stay after the conversion above, or
    // password would be built from zeros.
    std::fill(secret.begin(), secret.end(), L'\0');
    Later(context, [done = std::move(done), password, problem] { done(password, problem); });
}

void WritePostPassword(const QString& user, const QString& password, QObject* context,
                       std::function<void(const QString&)> done) {
    const std::wstring target = TargetOf(user);
    unsigned long code = 0;
    if (password.isEmpty()) {
        code = DeleteCredential(target);
    } else {
        std::wstring secret = password.toStdWString();
        code = WriteCredential(target, user.toStdWString(), secret);
        std::fill(secret.begin(), secret.end(), L'\0');
    }
    const QString problem = code == 0 || code == kCredentialNotFound ? QString() : ProblemOf(code);
    Later(context, [done = std::move(done), problem] { done(problem); });
}

} // namespace post
