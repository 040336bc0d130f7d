#pragma once

#include "core/store/StoredKeys.h"

#include <QCoroTask>
#include <QtGlobal>

#include <chrono>
#include <memory>

class SecureKeyStore;

// A key ring that asks for its password must not hold start-up behind an empty window.
inline constexpr std::chrono::milliseconds kKeyStoreProbeLimit = std::chrono::seconds(5);

// Whether the secure key store works. Without probe the answer is true at once and the store is not
// touched; with it, "ok" is written under the probe key, read back and deleted. Any failure of the
// three steps, and no answer within the limit, is false. The store defaults to the platform's with
// the standard options.
QCoro::Task<bool> probeKeyStore(bool probe = false, std::shared_ptr<SecureKeyStore> store = nullptr,
    std::chrono::milliseconds limit = kKeyStoreProbeLimit);

// Whether this platform's key store can be missing or locked, so that start-up has to probe it:
// on Linux it is a separate service; on Windows and macOS it is part of the system.
constexpr bool keyStoreCanBeMissing()
{
#if defined(Q_OS_LINUX) || (defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN))
    return true;
#else
    return false;
#endif
}
