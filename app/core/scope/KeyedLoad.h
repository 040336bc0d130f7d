#pragma once

#include "core/async/DetachedTask.h"
#include "core/async/NextEmission.h"

#include <QCoroTask>
#include <QObject>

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
// request and one state. A value stays until its key is invalidated; an invalidated key that someone
// still holds reloads at once and keeps showing its old value meanwhile, one nobody holds is
// forgotten and loads again when next asked for. An answer of a load that an invalidation overtook
// changes nothing. UI thread only.
template<typename Key, typename T> class KeyedLoadFamily {
public:
    using Entry = KeyedLoadEntry<T>;
    using Load = std::function<QCoro::Task<T>(Key)>;

    explicit KeyedLoadFamily(Load load)
        : m_load(std::move(load))
        , m_alive(std::make_shared<bool>(true))
    {
    }
    KeyedLoadFamily(const KeyedLoadFamily&) = delete;
    KeyedLoadFamily& operator=(const KeyedLoadFamily&) = delete;

    // The key's state holder; its first watch starts the load. Holding the pointer keeps the key
    // watched.
    std::shared_ptr<Entry> watch(const Key& key)
    {
        auto found = m_entries.find(key);
        if (found != m_entries.end())
            return found->second;
        auto entry = std::make_shared<Entry>();
        m_entries.emplace(key, entry);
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
        auto found = m_entries.find(key);
        if (found == m_entries.end())
            return;
        if (found->second.use_count() == 1) {
            m_entries.erase(found);
            return;
        }
        std::shared_ptr<Entry> entry = found->second;
        start(key, entry);
    }

    bool isLoading(const Key& key) const
    {
        auto found = m_entries.find(key);
        return found != m_entries.end() && found->second->m_state.loading;
    }

private:
    void start(const Key& key, const std::shared_ptr<Entry>& entry)
    {
        const quint64 generation = ++entry->m_generation;
        KeyedLoadState<T> next = entry->m_state;
        next.loading = true;
        entry->m_state = std::move(next);
        Q_EMIT entry->changed();
        runDetached(run(m_load, key, entry, generation, m_alive), QStringLiteral("keyed_load.load"));
    }

    static QCoro::Task<void> run(
        Load load, Key key, std::shared_ptr<Entry> entry, quint64 generation, std::weak_ptr<bool> alive)
    {
        std::optional<T> value;
        std::exception_ptr failure;
        try {
            value.emplace(co_await load(key));
        } catch (...) {
            failure = std::current_exception();
        }
        if (alive.expired() || generation != entry->m_generation)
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
    std::map<Key, std::shared_ptr<Entry>> m_entries;
    std::shared_ptr<bool> m_alive;
};
