#include "core/store/KeychainStore.h"

#include "core/store/KeyStoreTimeLimit.h"
#include "core/store/PendingWrites.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

template<typename Job>
std::unique_ptr<Job, DeleteLater> makeJob(const KeyStoreOptions& options, const QString& key)
{
    std::unique_ptr<Job, DeleteLater> job(new Job(options.service));
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Jobs report their end through a queued signal, so connecting after start() loses nothing.
QCoro::Task<void> run(QKeychain::Job* job)
{
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

[[noreturn]] void fail(const QKeychain::Job& job)
{
    using R = KeyStoreError::Reason;
    R reason = R::other;
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        reason = R::unavailable;
        break;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        reason = R::accessDenied;
        break;
    default:
        break;
    }
    throw KeyStoreError(reason, job.errorString());
}

} // namespace

KeychainStore::KeychainStore(KeyStoreOptions options)
    : m_options(std::move(options))
{
}

QCoro::Task<std::optional<QString>> KeychainStore::read(QString key)
{
    return withKeyStoreTimeLimit(readNow(std::move(key)), m_options.timeLimit);
}

QCoro::Task<void> KeychainStore::write(QString key, QString value)
{
    return withKeyStoreTimeLimit(writeNow(std::move(key), std::move(value)), m_options.timeLimit);
}

QCoro::Task<void> KeychainStore::remove(QString key)
{
    return withKeyStoreTimeLimit(removeNow(std::move(key)), m_options.timeLimit);
}

QCoro::Task<std::optional<QString>> KeychainStore::readNow(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_options, key);
    co_await run(job.get());
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail(*job);
    co_return job->textData();
}

QCoro::Task<void> KeychainStore::writeNow(QString key, QString value)
{
    const PendingWrite pending;
    auto job = makeJob<QKeychain::WritePasswordJob>(m_options, key);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError)
        fail(*job);
}

QCoro::Task<void> KeychainStore::removeNow(QString key)
{
    const PendingWrite pending;
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_options, key);
    co_await run(job.get());
    // Deleting what is not there leaves the store as wanted.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail(*job);
}
