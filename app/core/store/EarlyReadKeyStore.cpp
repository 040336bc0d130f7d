/*
 * Starts one read per listed key on construction and hands its result to later readers through a
 * shared EarlyKeyRead. A reader that comes before the answer waits for its signal; one that comes
 * after takes it at once. Writing or removing a key first drops its entry, so later reads go to
 * the wrapped store.
 */
#include "core/store/EarlyReadKeyStore.h"

#include "core/async/NextEmission.h"

namespace {

// Started detached: it keeps its share of the answer and fills it in whoever still waits.
QCoro::Task<void> readEarly(
    std::shared_ptr<SecureKeyStore> store, QString key, std::shared_ptr<EarlyKeyRead> early)
{
    try {
        early->value = co_await store->read(key);
    } catch (...) {
        early->failure = std::current_exception();
    }
    // Set after the value or failure and before the signal, since a woken reader looks at those
    // fields straight away.
    early->done = true;
    Q_EMIT early->answered();
}

QCoro::Task<std::optional<QString>> answerOf(std::shared_ptr<EarlyKeyRead> early)
{
    if (!early->done)
        co_await nextEmission(early.get(), &EarlyKeyRead::answered);
    if (early->failure)
        std::rethrow_exception(early->failure);
    // A copy: every reader takes the same answer.
    const std::optional<QString> value = early->value;
    co_return value;
}

} // namespace

EarlyReadKeyStore::EarlyReadKeyStore(std::shared_ptr<SecureKeyStore> store, const QStringList& keys)
    : m_store(std::move(store))
{
    for (const QString& key : keys) {
        auto early = std::make_shared<EarlyKeyRead>();
        m_early.insert(key, early);
        readEarly(m_store, key, early);
    }
}

QCoro::Task<std::optional<QString>> EarlyReadKeyStore::read(QString key)
{
    // A key without an entry gives a null pointer here and falls through to the store.
    if (const std::shared_ptr<EarlyKeyRead> early = m_early.value(key))
        return answerOf(early);
    return m_store->read(std::move(key));
}

QCoro::Task<void> EarlyReadKeyStore::write(QString key, QString value)
{
    // Dropped before the write starts, so a read made meanwhile cannot get the old value.
    m_early.remove(key);
    return m_store->write(std::move(key), std::move(value));
}

QCoro::Task<void> EarlyReadKeyStore::remove(QString key)
{
    m_early.remove(key);
    return m_store->remove(std::move(key));
}

QCoro::Task<std::optional<QString>> EarlyReadKeyStore::writeReadBackRemove(QString key, QString value)
{
    m_early.remove(key);
    return m_store->writeReadBackRemove(std::move(key), std::move(value));
}

void EarlyReadKeyStore::release()
{
    // Only the map's shares go; a running read or a waiting reader holds its own.
    m_early.clear();
}
