/*
 * Keeps one entry per organisation: the state to show, the number of the newest load (sequence)
 * and the number of the last load whose answer was taken (applied). After its wait a load changes
 * the entry only if its number is still the newest, so a late answer cannot replace a newer one.
 * Callers that need a result wait for the changed signal and look again. The coroutines use
 * shared_from_this(), so the store must be owned by a shared_ptr.
 */
#include "core/venue/VenueListStore.h"

#include "core/async/DetachedTask.h"
#include "core/async/NextEmission.h"
#include "core/rpc/RpcProviders.h"

VenueListStore::VenueListStore(std::shared_ptr<const RpcClient> client)
    : m_client(std::move(client))
{
}

const VenueListState& VenueListStore::state(const QString& orgId)
{
    auto entry = m_entries.find(orgId);
    if (entry == m_entries.end()) {
        // The entry must exist before the load starts, because load() drops its answer when it
        // finds none.
        m_entries.insert(orgId, Entry { VenueListLoading {}, 1 });
        runDetached(load(orgId, 1), QStringLiteral("venue_list.load"));
        // Looked up again, since inserting into the hash makes the earlier iterator invalid.
        entry = m_entries.find(orgId);
    }
    // The reference points into the hash, so use it before anything can change the entries.
    return entry->state;
}

void VenueListStore::reload(const QString& orgId)
{
    auto entry = m_entries.find(orgId);
    if (entry == m_entries.end()) {
        state(orgId);
        return;
    }
    // A failure is shown as loading again; a loaded list stays while the new one comes.
    if (std::holds_alternative<VenueListFailed>(entry->state)) {
        entry->state = VenueListLoading {};
        Q_EMIT changed(orgId);
    }
    // Found by key and not through the iterator, because a slot called by the signal above may
    // have changed the hash.
    const quint64 sequence = ++m_entries[orgId].sequence;
    runDetached(load(orgId, sequence), QStringLiteral("venue_list.load"));
}

QCoro::Task<void> VenueListStore::refresh(QString orgId)
{
    const std::shared_ptr<VenueListStore> self = shared_from_this();
    // Raising the number makes loads still under way stale; an organisation without an entry gets
    // one here.
    const quint64 sequence = ++m_entries[orgId].sequence;
    std::optional<VenueList> loaded;
    std::exception_ptr failure;
    try {
        loaded = co_await loadVenueList(m_client, orgId);
    } catch (...) {
        failure = std::current_exception();
    }
    auto entry = m_entries.find(orgId);
    if (entry != m_entries.end() && entry->sequence == sequence) {
        // The newest answer is in: a reload it overtook ends too, with what is shown now.
        entry->applied = sequence;
        // A failure replaces a loading or failed state but leaves a loaded list on show; the
        // caller gets the exception either way.
        if (loaded)
            entry->state = std::move(*loaded);
        else if (!std::holds_alternative<VenueList>(entry->state))
            entry->state = VenueListFailed { failure };
        Q_EMIT changed(orgId);
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<VenueList> VenueListStore::list(QString orgId)
{
    const std::shared_ptr<VenueListStore> self = shared_from_this();
    for (;;) {
        const VenueListState& current = state(orgId);
        if (const auto* loaded = std::get_if<VenueList>(&current)) {
            VenueList copy = *loaded;
            co_return copy;
        }
        if (const auto* failed = std::get_if<VenueListFailed>(&current))
            std::rethrow_exception(failed->error);
        // The signal may concern another organisation, so the state is looked up afresh after each
        // one.
        co_await nextEmission(self.get(), &VenueListStore::changed);
    }
}

QCoro::Task<VenueList> VenueListStore::reloaded(QString orgId)
{
    const std::shared_ptr<VenueListStore> self = shared_from_this();
    reload(orgId);
    // An answer with this number or a later one will do. If the reload is 4 and a refresh then
    // takes 5, answer 4 is dropped and the refresh's answer ends the wait.
    const quint64 wanted = m_entries.value(orgId).sequence;
    for (;;) {
        const auto entry = m_entries.constFind(orgId);
        if (entry != m_entries.constEnd() && entry->applied >= wanted) {
            if (const auto* loaded = std::get_if<VenueList>(&entry->state)) {
                VenueList copy = *loaded;
                co_return copy;
            }
            if (const auto* failed = std::get_if<VenueListFailed>(&entry->state))
                std::rethrow_exception(failed->error);
        }
        co_await nextEmission(self.get(), &VenueListStore::changed);
    }
}

QCoro::Task<void> VenueListStore::load(QString orgId, quint64 sequence)
{
    const std::shared_ptr<VenueListStore> self = shared_from_this();
    VenueListState next;
    try {
        next = co_await loadVenueList(m_client, orgId);
    } catch (...) {
        next = VenueListFailed { std::current_exception() };
    }
    // Only the newest load of the organisation applies.
    auto entry = m_entries.find(orgId);
    if (entry == m_entries.end() || entry->sequence != sequence)
        co_return;
    // Unlike in refresh(), a failure here replaces even a loaded list.
    entry->state = std::move(next);
    entry->applied = sequence;
    Q_EMIT changed(orgId);
}

const Provider<std::shared_ptr<VenueListStore>> venueListProvider("venueListProvider",
    [](ProviderRef& ref) { return std::make_shared<VenueListStore>(ref.watch(appRpcClientProvider)); });
