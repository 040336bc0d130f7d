#pragma once

// A secure key store in memory, for tests of whatever keeps secrets; it can be made to fail like
// a locked key ring, and to answer late like a real one, so the steps around it meet the
// interleavings a real key ring allows.

#include "core/store/SecureKeyStore.h"

#include <QCoroTimer>
#include <QHash>

#include <chrono>
#include <memory>

class MemoryKeyStore : public SecureKeyStore {
public:
    // A store whose every answer comes after `wait`, as a key ring over a message bus.
    static std::shared_ptr<MemoryKeyStore> answeringAfter(std::chrono::milliseconds wait)
    {
        auto store = std::make_shared<MemoryKeyStore>();
        store->delay = wait;
        return store;
    }

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        co_await answerLate();
        failIfLocked();
        const auto found = entries.constFind(key);
        co_return found == entries.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    QCoro::Task<void> write(QString key, QString value) override
    {
        co_await answerLate();
        failIfLocked();
        ++writes;
        entries.insert(key, value);
    }
    QCoro::Task<void> remove(QString key) override
    {
        co_await answerLate();
        failIfLocked();
        entries.remove(key);
    }

    QHash<QString, QString> entries;
    int writes = 0;
    bool locked = false;
    // Zero answers at once; otherwise every operation takes effect after this time on the event loop.
    std::chrono::milliseconds delay { 0 };
    // Operations started and not yet answered.
    int pending = 0;

private:
    QCoro::Task<void> answerLate()
    {
        if (delay.count() <= 0)
            co_return;
        ++pending;
        co_await QCoro::sleepFor(delay);
        --pending;
    }
    void failIfLocked() const
    {
        if (locked)
            throw KeyStoreError(
                KeyStoreError::Reason::accessDenied, QStringLiteral("the key ring is locked"));
    }
};
