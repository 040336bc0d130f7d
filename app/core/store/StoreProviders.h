#pragma once

#include "core/scope/AppScope.h"

#include <memory>

class Preferences;
class SecureKeyStore;
class ShotQueueStore;

// The application's preferences; tests override it with a temporary file.
extern const Provider<std::shared_ptr<Preferences>> preferencesProvider;
// The secure key store with the application's options; tests override it with one in memory.
extern const Provider<std::shared_ptr<SecureKeyStore>> secureKeyStoreProvider;
extern const Provider<std::shared_ptr<ShotQueueStore>> shotQueueStoreProvider;
