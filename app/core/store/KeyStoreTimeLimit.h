#pragma once

#include "core/rpc/Deadline.h"
#include "core/store/SecureKeyStore.h"

#include <chrono>

// A key ring that waits for its password prompt, or a service that hangs, must not hold start-up
// or a sign-out behind an empty window: past the limit the operation fails as a KeyStoreError.
// The operation itself runs on; whatever it delivers later is dropped.
template<typename T>
QCoro::Task<T> withKeyStoreTimeLimit(QCoro::Task<T> operation, std::chrono::milliseconds limit)
{
    std::optional<KeyStoreError> timedOut;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await withTimeout(std::move(operation), limit);
            co_return;
        } else {
            co_return co_await withTimeout(std::move(operation), limit);
        }
    } catch (const CallTimeoutError&) {
        timedOut.emplace(KeyStoreError::Reason::unavailable,
            QStringLiteral("the key store gave no answer within %1 ms").arg(qint64(limit.count())));
    }
    throw *timedOut;
}
