/*
 * Each public operation puts a time limit around a private coroutine, which sends its work to the
 * key ring's thread, waits for the answer and turns a failed outcome into a KeyStoreError. An
 * entry that is not there is a normal result and not an error. The operations that change the key
 * ring hold a PendingWrite while they run, so that quitting can wait for them.
 */
#include "core/store/KeychainStore.h"

#include "core/store/KeyRingThread.h"
#include "core/store/KeyStoreTimeLimit.h"
#include "core/store/PendingWrites.h"

namespace {

// A failure of the key ring, as the application's error.
void failUnlessDone(const KeyRingAnswer& answer)
{
    using O = KeyRingAnswer::Outcome;
    using R = KeyStoreError::Reason;
    // Returns only for done. notFound is thrown like the other errors, so a caller that accepts a
    // missing entry must test for it first.
    switch (answer.outcome) {
    case O::done:
        return;
    case O::unavailable:
        throw KeyStoreError(R::unavailable, answer.errorText);
    case O::accessDenied:
        throw KeyStoreError(R::accessDenied, answer.errorText);
    case O::notFound:
    case O::otherError:
        break;
    }
    throw KeyStoreError(R::other, answer.errorText);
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

QCoro::Task<std::optional<QString>> KeychainStore::writeReadBackRemove(QString key, QString value)
{
    return withKeyStoreTimeLimit(
        writeReadBackRemoveNow(std::move(key), std::move(value)), m_options.timeLimit);
}

QCoro::Task<std::optional<QString>> KeychainStore::readNow(QString key)
{
    // The service name is copied into the coroutine's own frame, so the code after the wait no
    // longer needs the store object.
    const QString service = m_options.service;
    const QString none;
    const KeyRingAnswer answer = co_await runKeyRingJob(KeyRingOperation::read, service, key, none);
    // A missing entry gives none, while a done answer gives a text even when that text is empty.
    if (answer.outcome == KeyRingAnswer::Outcome::notFound)
        co_return std::nullopt;
    failUnlessDone(answer);
    co_return answer.text;
}

QCoro::Task<void> KeychainStore::writeNow(QString key, QString value)
{
    // Counts until the coroutine's frame is destroyed, whether it ends by return or by exception,
    // and so covers the wait for the key ring.
    const PendingWrite pending;
    const QString service = m_options.service;
    const KeyRingAnswer answer = co_await runKeyRingJob(KeyRingOperation::write, service, key, value);
    failUnlessDone(answer);
}

QCoro::Task<void> KeychainStore::removeNow(QString key)
{
    const PendingWrite pending;
    const QString service = m_options.service;
    const QString none;
    const KeyRingAnswer answer = co_await runKeyRingJob(KeyRingOperation::remove, service, key, none);
    // Deleting what is not there leaves the store as wanted.
    if (answer.outcome != KeyRingAnswer::Outcome::notFound)
        failUnlessDone(answer);
}

QCoro::Task<std::optional<QString>> KeychainStore::writeReadBackRemoveNow(QString key, QString value)
{
    const PendingWrite pending;
    QList<KeyRingJobSpec> jobs;
    // The order is fixed: the code below takes the answer at index 1 as the read's.
    jobs.append(KeyRingJobSpec { KeyRingOperation::write, key, value });
    jobs.append(KeyRingJobSpec { KeyRingOperation::read, key, QString() });
    jobs.append(KeyRingJobSpec { KeyRingOperation::remove, key, QString() });
    const QList<KeyRingAnswer> answers = co_await runKeyRingJobs(m_options.service, std::move(jobs));
    // The jobs stop at the first failure, which is the last answer; so all three answered when
    // none failed.
    for (const KeyRingAnswer& answer : answers) {
        // With done, done, accessDenied this throws for the remove, although the value had been
        // read back.
        if (answer.outcome != KeyRingAnswer::Outcome::notFound)
            failUnlessDone(answer);
    }
    // Writing succeeded, so notFound can only be the read's or the remove's.
    if (answers.at(1).outcome == KeyRingAnswer::Outcome::notFound)
        co_return std::nullopt;
    // The text is returned as it was read; comparing it with the value written is left to the
    // caller.
    co_return answers.at(1).text;
}
