#pragma once

// A secure key store in memory, for tests of whatever keeps secrets; it can be made to fail like
// a locked key ring.

#include "core/store/SecureKeyStore.h"

#include <QHash>

class MemoryKeyStore : public SecureKeyStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        failIfLocked();
        const auto found = entries.constFind(key);
        co_return found == entries.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    QCoro::Task<void> write(QString key, QString value) override
    {
        failIfLocked();
        ++writes;
        entries.insert(key, value);
        co_return;
    }
    QCoro::Task<void> remove(QString key) override
    {
        failIfLocked();
        entries.remove(key);
        co_return;
    }

    QHash<QString, QString> entries;
    int writes = 0;
    bool locked = false;

private:
    void failIfLocked() const
    {
        if (locked)
            throw KeyStoreError(
                KeyStoreError::Reason::accessDenied, QStringLiteral("the key ring is locked"));
    }
};
