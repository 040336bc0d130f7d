#pragma once

#include "core/store/StoredKeys.h"

#include <QCoroTask>

#include <memory>

class SecureKeyStore;

// Whether the secure key store works. Without probe the answer is true at once and the store is not
// touched; with it, "ok" is written under the probe key, read back and deleted. Any failure of the
// three steps is false. The store defaults to the platform's with the standard options.
QCoro::Task<bool> probeKeyStore(bool probe = false, std::shared_ptr<SecureKeyStore> store = nullptr);
