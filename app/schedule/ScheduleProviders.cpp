/*
 * Defines four providers, each building one family of keyed loads for the scope. They share a
 * helper that joins a load function to the scope, so a provider only says which call to make and
 * which parts of the key go into it.
 */
#include "schedule/ScheduleProviders.h"

#include "core/rpc/RpcProviders.h"
#include "schedule/ScheduleCalls.h"

namespace {

// The scope holds the family, so it outlives every load the family starts.
template<typename Family, typename Load> std::shared_ptr<Family> makeLoads(ProviderRef& ref, Load load)
{
    // The closure keeps a pointer to the scope and not the ProviderRef, which is only the argument
    // of the building call, while loads may start long after it.
    AppScope* scope = &ref.scope();
    return std::make_shared<Family>(
        [scope, load](auto key) { return load(scope->read(appRpcClientProvider), key); });
}

} // namespace

const Provider<std::shared_ptr<ScheduleDayLoads>> scheduleDayProvider(
    "scheduleDayProvider", [](ProviderRef& ref) {
        return makeLoads<ScheduleDayLoads>(ref, [](ScheduleRpc rpc, const ScheduleDayKey& key) {
            return loadScheduleDay(std::move(rpc), key.org, key.venue, key.day);
        });
    });

const Provider<std::shared_ptr<ScheduleWeekLoads>> scheduleWeekProvider(
    "scheduleWeekProvider", [](ProviderRef& ref) {
        // Days and weeks use the same key type but separate families, so a Monday's day and its
        // week don't share an entry.
        return makeLoads<ScheduleWeekLoads>(ref, [](ScheduleRpc rpc, const ScheduleDayKey& key) {
            return loadScheduleWeek(std::move(rpc), key.org, key.venue, key.day);
        });
    });

const Provider<std::shared_ptr<SchedulePeopleLoads>> schedulePeopleProvider(
    "schedulePeopleProvider", [](ProviderRef& ref) {
        // People and price items don't depend on a day, so their key is the organisation and venue
        // alone.
        return makeLoads<SchedulePeopleLoads>(ref, [](ScheduleRpc rpc, const ScheduleVenueKey& key) {
            return fetchScheduleStaff(std::move(rpc), key.org, key.venue);
        });
    });

const Provider<std::shared_ptr<BookablePriceItemLoads>> bookablePriceItemsProvider(
    "bookablePriceItemsProvider", [](ProviderRef& ref) {
        return makeLoads<BookablePriceItemLoads>(ref, [](ScheduleRpc rpc, const ScheduleVenueKey& key) {
            return fetchBookablePriceItems(std::move(rpc), key.org, key.venue);
        });
    });
