/*
 * Keeps broker passwords through QtKeychain, one entry per user name under a common service name.
 * Both functions only start a job and return; done is called later, from the job's finished
 * signal. context is both the job's parent and the connection's receiver, so done is not called
 * once context is gone.
 */
#include "post/PostPassword.h"

#include <qt6keychain/keychain.h>

namespace post {

namespace {

// The service name and KeyOf together locate an entry: changing either leaves the passwords
// already kept out of reach.
const QString kService = QStringLiteral("orvenna-desk command post");

QString KeyOf(const QString& user) {
    return QStringLiteral("broker:") + user;
}

} // namespace

void ReadPostPassword(const QString& user, QObject* context,
                      std::function<void(const QString&, const QString&)> done) {
    auto* job = new QKeychain::ReadPasswordJob(kService, context);
    // The job deletes itself after finishing, so nothing may hold on to its pointer beyond the
    // handler.
    job->setAutoDelete(true);
    job->setKey(KeyOf(user));
    QObject::connect(job, &QKeychain::Job::finished, context,
                     [done = std::move(done)](QKeychain::Job* finished) {
                         // The signal hands over the base class; the cast holds because this
                         // handler is connected to a ReadPasswordJob only.
                         auto* read = static_cast<QKeychain::ReadPasswordJob*>(finished);
                         if (read->error() == QKeychain::NoError)
                             done(read->textData(), QString());
                         else if (read->error() == QKeychain::EntryNotFound)
                             done(QString(), QString());
                         else
                             done(QString(), read->errorString());
                     });
    job->start();
}

void WritePostPassword(const QString& user, const QString& password, QObject* context,
                       std::function<void(const QString&)> done) {
    QKeychain::Job* job = nullptr;
    if (password.isEmpty()) {
        auto* remove = new QKeychain::DeletePasswordJob(kService, context);
        remove->setKey(KeyOf(user));
        job = remove;
    } else {
        auto* write = new QKeychain::WritePasswordJob(kService, context);
        write->setKey(KeyOf(user));
        write->setTextData(password);
        job = write;
    }
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, context,
                     [done = std::move(done)](QKeychain::Job* finished) {
                         // Removing a password that was not there reaches the wanted state, so it
                         // counts as success.
                         const bool fine = finished->error() == QKeychain::NoError ||
                                           finished->error() == QKeychain::EntryNotFound;
                         done(fine ? QString() : finished->errorString());
                     });
    job->start();
}

} // namespace post
