/*
 * Passes each session operation on to the key store under one fixed key. Each holds its own share
 * of the store, which therefore outlives the wait even if this object is destroyed meanwhile.
 */
#include "core/store/SecureSessionStore.h"

SecureSessionStore::SecureSessionStore(std::shared_ptr<SecureKeyStore> store, QString key)
    : m_store(std::move(store))
    , m_key(std::move(key))
{
}

QCoro::Task<void> SecureSessionStore::initialise()
{
    co_return;
}

QCoro::Task<bool> SecureSessionStore::hasStoredSession()
{
    auto store = m_store;
    const std::optional<QString> value = co_await store->read(m_key);
    // An empty text counts as no session here, while readSession() hands it out unchanged.
    co_return value && !value->isEmpty();
}

QCoro::Task<std::optional<QString>> SecureSessionStore::readSession()
{
    auto store = m_store;
    co_return co_await store->read(m_key);
}

QCoro::Task<void> SecureSessionStore::writeSession(QString session)
{
    auto store = m_store;
    co_await store->write(m_key, std::move(session));
}

QCoro::Task<void> SecureSessionStore::deleteSession()
{
    auto store = m_store;
    co_await store->remove(m_key);
}
