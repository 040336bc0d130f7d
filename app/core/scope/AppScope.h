#pragma once

#include <QMetaObject>
#include <QObject>

#include <any>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class AppScope;
class ProviderRef;

// An app-wide value created lazily by its provider on first read and kept for the life of the
// scope. A provider names no storage of its own: its value lives in the scope that reads it.
class ProviderBase {
public:
    explicit ProviderBase(const char* name)
        : m_name(name)
    {
    }
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;
    const char* name() const { return m_name; }

private:
    const char* m_name;
};

struct ProviderOverride {
    const ProviderBase* provider;
    std::function<std::any(ProviderRef&)> create;
};

template<typename T> class Provider : public ProviderBase {
public:
    using Create = std::function<T(ProviderRef&)>;

    Provider(const char* name, Create create)
        : ProviderBase(name)
        , m_create(std::move(create))
    {
    }

    // For the scope's overrides: tests pass fakes the same way start-up passes its values.
    ProviderOverride overrideWithValue(T value) const
    {
        return { this, [value = std::move(value)](ProviderRef&) { return std::any(value); } };
    }
    ProviderOverride overrideWith(Create create) const
    {
        return { this, [create = std::move(create)](ProviderRef& ref) { return std::any(create(ref)); } };
    }

    std::any create(ProviderRef& ref) const { return std::any(m_create(ref)); }

private:
    Create m_create;
};

// What a provider's create function sees: the scope, through reads that record what it depends on.
class ProviderRef {
public:
    // The other provider's value; this provider is re-evaluated when that one changes.
    template<typename T> T watch(const Provider<T>& other);
    // The other provider's value, without following its changes.
    template<typename T> T read(const Provider<T>& other);

    // Re-evaluates this provider whenever the sender emits the signal (a state holder's change).
    template<typename Sender, typename Signal> void invalidateWhen(const Sender* sender, Signal signal);

    AppScope& scope() { return m_scope; }

private:
    friend class AppScope;
    ProviderRef(AppScope& scope, const ProviderBase& self)
        : m_scope(scope)
        , m_self(self)
    {
    }
    AppScope& m_scope;
    const ProviderBase& m_self;
};

// The one provider scope of the application. UI thread only.
class AppScope {
public:
    explicit AppScope(std::vector<ProviderOverride> overrides = {});
    ~AppScope();
    AppScope(const AppScope&) = delete;
    AppScope& operator=(const AppScope&) = delete;

    template<typename T> T read(const Provider<T>& provider) { return std::any_cast<T>(value(provider)); }

    // Drops the provider's value and those of everything that watches it; providers with
    // listeners are created again at once and their listeners told.
    void invalidate(const ProviderBase& provider);

    // Calls back with the new value whenever the provider is re-evaluated. The listener stays
    // until the returned handle is destroyed; a handle that outlives the scope does nothing.
    class Subscription;
    template<typename T>
    [[nodiscard]] std::unique_ptr<Subscription> listen(
        const Provider<T>& provider, std::function<void(const T&)> listener);

    // Makes the scope reachable from an object and everything below it: the root view publishes it
    // on the window that hosts it, so the window's dialogs find it too.
    void attach(QObject* host);
    // Withdraws the scope from a host it was attached to; another scope attached there stays.
    void detach(QObject* host);
    // The scope attached to the object or to its nearest ancestor; null when there is none.
    static AppScope* find(const QObject* object);
    // The same, failing with a MissingScopeError that names the object when there is none.
    static AppScope& of(const QObject* object);

    class Subscription {
    public:
        ~Subscription();

    private:
        friend class AppScope;
        Subscription(AppScope& scope, const ProviderBase& provider, int id)
            : m_scope(scope)
            , m_scopeAlive(scope.m_alive)
            , m_provider(provider)
            , m_id(id)
        {
        }
        AppScope& m_scope;
        std::weak_ptr<const bool> m_scopeAlive;
        const ProviderBase& m_provider;
        int m_id;
    };

private:
    friend class ProviderRef;
    using Make = std::function<std::any(ProviderRef&)>;
    struct Entry {
        Make make;
        std::any value;
        bool ready = false;
        bool creating = false;
        std::unordered_set<const ProviderBase*> watchers;
        std::vector<const ProviderBase*> watched;
        std::vector<QMetaObject::Connection> connections;
        std::vector<std::pair<int, std::function<void(const std::any&)>>> listeners;
    };

    template<typename T> const std::any& value(const Provider<T>& provider);
    const std::any& create(const ProviderBase& provider, Make make);
    void forget(const ProviderBase& provider, std::vector<const ProviderBase*>& toNotify);
    void watch(const ProviderBase& watcher, const ProviderBase& watched);
    void addConnection(const ProviderBase& provider, QMetaObject::Connection connection);
    int addListener(const ProviderBase& provider, std::function<void(const std::any&)> listener);
    void removeListener(const ProviderBase& provider, int id);

    std::unordered_map<const ProviderBase*, Make> m_overrides;
    std::unordered_map<const ProviderBase*, Entry> m_entries;
    int m_nextListener = 1;
    bool m_dying = false;
    // Expires with the scope, so views that are torn down after it never reach into it.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

template<typename T> const std::any& AppScope::value(const Provider<T>& provider)
{
    auto entry = m_entries.find(&provider);
    if (entry != m_entries.end() && entry->second.ready)
        return entry->second.value;
    auto override = m_overrides.find(&provider);
    if (override != m_overrides.end())
        return create(provider, override->second);
    return create(provider, [&provider](ProviderRef& ref) { return provider.create(ref); });
}

template<typename T> T ProviderRef::watch(const Provider<T>& other)
{
    m_scope.watch(m_self, other);
    return m_scope.read(other);
}

template<typename T> T ProviderRef::read(const Provider<T>& other)
{
    return m_scope.read(other);
}

template<typename Sender, typename Signal>
void ProviderRef::invalidateWhen(const Sender* sender, Signal signal)
{
    AppScope* scope = &m_scope;
    const ProviderBase* self = &m_self;
    m_scope.addConnection(
        m_self, QObject::connect(sender, signal, sender, [scope, self] { scope->invalidate(*self); }));
}

template<typename T>
std::unique_ptr<AppScope::Subscription> AppScope::listen(
    const Provider<T>& provider, std::function<void(const T&)> listener)
{
    read(provider);
    const int id = addListener(provider, [listener = std::move(listener)](const std::any& value) {
        listener(std::any_cast<const T&>(value));
    });
    return std::unique_ptr<Subscription>(new Subscription(*this, provider, id));
}
