/*
 * Defines how the stores are made: the preferences and the key store with their defaults, the
 * queue store from the watched preferences, so a test's temporary preferences file also decides
 * where the outbox lies.
 */
#include "core/store/StoreProviders.h"

#include "core/store/KeychainStore.h"
#include "core/store/Preferences.h"
#include "core/store/ShotQueueStore.h"

const Provider<std::shared_ptr<Preferences>> preferencesProvider(
    "preferencesProvider", [](ProviderRef&) { return Preferences::openDefault(); });

const Provider<std::shared_ptr<SecureKeyStore>> secureKeyStoreProvider("secureKeyStoreProvider",
    [](ProviderRef&) -> std::shared_ptr<SecureKeyStore> { return std::make_shared<KeychainStore>(); });

const Provider<std::shared_ptr<ShotQueueStore>> shotQueueStoreProvider("shotQueueStoreProvider",
    [](ProviderRef& ref) { return std::make_shared<ShotQueueStore>(ref.watch(preferencesProvider)); });
