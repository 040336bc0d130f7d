#pragma once

#include "core/async/DetachedTask.h"
#include "core/async/NextEmission.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// What one keyed load holds: its last value (kept while it reloads and after a failed reload), the
// failure of its last load, and whether a load runs.
template<typename T> struct KeyedLoadState {
    std::optional<T> value;
    std::exception_ptr error;
    bool loading = false;
};

// The state holder of one key. Its state is replaced whole; changed tells every watcher.
class KeyedLoadEntryBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

template<typename T> class KeyedLoadEntry : public KeyedLoadEntryBase {
public:
    const KeyedLoadState<T>& state() const { return m_state; }

private:
    template<typename, typename> friend class KeyedLoadFamily;
    KeyedLoadState<T> m_state;
    quint64 m_generation = 0;
};

// A family of loads, one state holder per key value: everyone who asks for the same key shares one
// request and one state. A key lives while someone holds its state holder (a watcher, or a fetch
// waiting for it); once nobody does it is forgotten, with its value, and loads again when next asked
// for, so browsing many keys keeps only those on screen. An invalidated key reloads at once and keeps
// showing its old value meanwhile. An answer of a load that an invalidation overtook, or that
// nobody waits for any more, changes nothing. UI thread only. A QObject so that an answer that
// arrives after the family went finds it gone.
template<typename Key, typename T> class KeyedLoadFamily : public QObject {
public:
    using Entry = KeyedLoadEntry<T>;
    using Load = std::function<QCoro::Task<T>(Key)>;

    explicit KeyedLoadFamily(Load load)
        : m_load(std::move(load))
    {
    }
    KeyedLoadFamily(const KeyedLoadFamily&) = delete;
    KeyedLoadFamily& operator=(const KeyedLoadFamily&) = delete;

    // The key's state holder; its first watch starts the load. Holding the pointer keeps the key
    // watched.
    std::shared_ptr<Entry> watch(const Key& key)
    {
        if (std::shared_ptr<Entry> held = heldEntry(key))
            return held;
        std::erase_if(m_entries, [](const auto& item) { return item.second.expired(); });
        auto entry = std::make_shared<Entry>();
        m_entries.insert_or_assign(key, entry);
        start(key, entry);
        return entry;
    }

    // The key's value once its running or a new load has answered; the load's failure otherwise.
    QCoro::Task<T> fetch(Key key)
    {
        std::shared_ptr<Entry> entry = watch(key);
        while (entry->m_state.loading)
            co_await nextEmission(entry.get(), &KeyedLoadEntryBase::changed);
        if (entry->m_state.error)
            std::rethrow_exception(entry->m_state.error);
        T value = *entry->m_state.value;
        co_return value;
    }

    void invalidate(const Key& key)
    {
        if (std::shared_ptr<Entry> entry = heldEntry(key))
            start(key, entry);
        else
            m_entries.erase(key);
    }

    bool isLoading(const Key& key) const
    {
        const std::shared_ptr<Entry> entry = heldEntry(key);
        return entry && entry->m_state.loading;
    }

    // The keys someone holds.
    size_t heldKeys() const
    {
        return size_t(std::count_if(
            m_entries.begin(), m_entries.end(), [](const auto& item) { return !item.second.expired(); }));
    }

private:
    std::shared_ptr<Entry> heldEntry(const Key& key) const
    {
        auto found = m_entries.find(key);
        return found == m_entries.end() ? nullptr : found->second.lock();
    }

    void start(const Key& key, const std::shared_ptr<Entry>& entry)
    {
        const quint64 generation = ++entry->m_generation;
        KeyedLoadState<T> next = entry->m_state;
        next.loading = true;
        entry->m_state = std::move(next);
        Q_EMIT entry->changed();
        const std::weak_ptr<Entry> weakEntry = entry;
        runDetached(run(m_load, key, weakEntry, generation, this), QStringLiteral("keyed_load.load"));
    }

    // Holds the entry weakly: a load does not keep its key alive.
    static QCoro::Task<void> run(
        Load load, Key key, std::weak_ptr<Entry> weakEntry, quint64 generation, QPointer<QObject> alive)
    {
        std::optional<T> value;
        std::exception_ptr failure;
        try {
            value.emplace(co_await load(key));
        } catch (...) {
            failure = std::current_exception();
        }
        const std::shared_ptr<Entry> entry = weakEntry.lock();
        if (!alive || !entry || generation != entry->m_generation)
            co_return;
        KeyedLoadState<T> next = entry->m_state;
        next.loading = false;
        next.error = failure;
        if (value)
            next.value = std::move(value);
        entry->m_state = std::move(next);
        Q_EMIT entry->changed();
    }

    Load m_load;
    std::map<Key, std::weak_ptr<Entry>> m_entries;
};
