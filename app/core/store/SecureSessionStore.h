#pragma once

#include "core/store/SecureKeyStore.h"
#include "core/store/SessionStorage.h"

#include <memory>

// The main client's session storage in the secure key store under one key. An empty text counts
// as no stored session.
class SecureSessionStore : public SessionStorage {
public:
    SecureSessionStore(std::shared_ptr<SecureKeyStore> store, QString key);

    QCoro::Task<void> initialise() override;
    QCoro::Task<bool> hasStoredSession() override;
    QCoro::Task<std::optional<QString>> readSession() override;
    QCoro::Task<void> writeSession(QString session) override;
    QCoro::Task<void> deleteSession() override;

    const QString& key() const { return m_key; }

private:
    std::shared_ptr<SecureKeyStore> m_store;
    QString m_key;
};
