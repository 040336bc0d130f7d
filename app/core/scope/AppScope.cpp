/*
 * Keeps provider values and the graph of who watches whom. A first read runs the provider's make
 * function through create, during which ProviderRef records watched providers and signal
 * connections in the entry. Invalidation walks that graph with forget, clearing values from the
 * provider up through its watchers, and only then rebuilds those with listeners. The others wait
 * for their next read.
 */
#include "core/scope/AppScope.h"

#include "core/errors/AppError.h"
#include "core/scope/MissingScopeError.h"

#include <QVariant>

#include <algorithm>

namespace {

constexpr const char* kScopeProperty = "_quarn_app_scope";

} // namespace

AppScope::AppScope(std::vector<ProviderOverride> overrides)
{
    // When a provider is overridden twice, the later one wins.
    for (ProviderOverride& o : overrides)
        m_overrides[o.provider] = std::move(o.create);
}

AppScope::~AppScope()
{
    // Set first so that an invalidation during teardown does nothing. The connections must go too,
    // as their callbacks hold a plain pointer to this scope.
    m_dying = true;
    for (auto& [provider, entry] : m_entries) {
        for (const auto& connection : entry.connections)
            QObject::disconnect(connection);
    }
}

const std::any& AppScope::create(const ProviderBase& provider, Make make)
{
    // Stays valid while make creates other providers: unordered_map does not move its elements
    // when it grows.
    Entry& entry = m_entries[&provider];
    // If A reads B and B reads A, the second create of A finds the flag set and throws instead of
    // recursing without end.
    if (entry.creating)
        throw StateError(
            QStringLiteral("provider %1 depends on itself").arg(QLatin1StringView(provider.name())));
    // Kept so that invalidate can rebuild the value without knowing its type.
    entry.make = std::move(make);
    entry.creating = true;
    ProviderRef ref(*this, provider);
    try {
        entry.value = entry.make(ref);
    } catch (...) {
        entry.creating = false;
        std::vector<const ProviderBase*> ignored;
        // Drops the links and connections made before the failure, so a later attempt starts from
        // none.
        forget(provider, ignored);
        throw;
    }
    entry.creating = false;
    entry.ready = true;
    return entry.value;
}

void AppScope::watch(const ProviderBase& watcher, const ProviderBase& watched)
{
    Entry& self = m_entries[&watcher];
    if (std::find(self.watched.begin(), self.watched.end(), &watched) == self.watched.end())
        self.watched.push_back(&watched);
    m_entries[&watched].watchers.insert(&watcher);
}

void AppScope::addConnection(const ProviderBase& provider, QMetaObject::Connection connection)
{
    m_entries[&provider].connections.push_back(std::move(connection));
}

void AppScope::forget(const ProviderBase& provider, std::vector<const ProviderBase*>& toNotify)
{
    auto found = m_entries.find(&provider);
    if (found == m_entries.end())
        return;
    Entry& entry = found->second;
    const bool hadValue = entry.ready;
    entry.ready = false;
    entry.value.reset();
    // The next make connects anew; keeping these would add another callback with each rebuild.
    for (const auto& connection : entry.connections)
        QObject::disconnect(connection);
    entry.connections.clear();
    for (const ProviderBase* watched : entry.watched)
        m_entries[watched].watchers.erase(&provider);
    entry.watched.clear();
    // Copied because each recursive forget erases its provider from this very set.
    const auto watchers = entry.watchers;
    for (const ProviderBase* watcher : watchers)
        forget(*watcher, toNotify);
    // Added after its watchers and at most once, even when several paths lead here.
    if (hadValue && !entry.listeners.empty()
        && std::find(toNotify.begin(), toNotify.end(), &provider) == toNotify.end())
        toNotify.push_back(&provider);
}

void AppScope::invalidate(const ProviderBase& provider)
{
    if (m_dying)
        return;
    std::vector<const ProviderBase*> toNotify;
    forget(provider, toNotify);
    for (const ProviderBase* listened : toNotify) {
        Entry& entry = m_entries[listened];
        if (!entry.make)
            continue;
        try {
            // An earlier rebuild in this loop may already have created this value by reading it.
            const std::any& value = entry.ready ? entry.value : create(*listened, entry.make);
            // A copy, so listeners may subscribe or unsubscribe while being called.
            const auto listeners = entry.listeners;
            for (const auto& [id, listener] : listeners)
                listener(value);
        } catch (...) {
            // The failure stays with the provider: its next read throws it again.
        }
    }
}

int AppScope::addListener(const ProviderBase& provider, std::function<void(const std::any&)> listener)
{
    const int id = m_nextListener++;
    m_entries[&provider].listeners.emplace_back(id, std::move(listener));
    return id;
}

void AppScope::removeListener(const ProviderBase& provider, int id)
{
    auto& listeners = m_entries[&provider].listeners;
    std::erase_if(listeners, [id](const auto& listener) { return listener.first == id; });
}

AppScope::Subscription::~Subscription()
{
    // The scope reference may dangle by now, so the weak pointer is asked first.
    if (!m_scopeAlive.expired())
        m_scope.removeListener(m_provider, m_id);
}

void AppScope::attach(QObject* host)
{
    host->setProperty(kScopeProperty, QVariant::fromValue(static_cast<void*>(this)));
}

void AppScope::detach(QObject* host)
{
    // Clears the property only if it still names this scope.
    if (host && host->property(kScopeProperty).value<void*>() == this)
        host->setProperty(kScopeProperty, QVariant());
}

AppScope* AppScope::find(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent()) {
        const QVariant scope = o->property(kScopeProperty);
        if (scope.isValid() && scope.value<void*>())
            return static_cast<AppScope*>(scope.value<void*>());
    }
    return nullptr;
}

AppScope& AppScope::of(const QObject* object)
{
    if (AppScope* scope = find(object))
        return *scope;
    throw MissingScopeError(QStringLiteral("provider scope"), object);
}
