#pragma once

#include "core/store/StoredKeys.h"

#include <QCoroTask>
#include <QObject>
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

// What a probe started ahead found, once it has answered.
class KeyStoreProbeOutcome : public QObject {
    Q_OBJECT
public:
    bool done = false;
    bool works = false;
Q_SIGNALS:
    void answered();
};

// A probe started before start-up asks for it: the program starts it with its first reads of the
// key ring, so that on a computer without a stored session the key ring answers the reads and the
// probe together rather than one after the other. Where a stored session is read back nobody asks;
// the probe ends by itself, leaving no entry behind.
class StartedKeyStoreProbe {
public:
    StartedKeyStoreProbe(bool probe, std::shared_ptr<SecureKeyStore> store,
        std::chrono::milliseconds limit = kKeyStoreProbeLimit);

    // The probe's answer, as probeKeyStore gives it, once it has one.
    QCoro::Task<bool> answer() const;

private:
    std::shared_ptr<KeyStoreProbeOutcome> m_outcome = std::make_shared<KeyStoreProbeOutcome>();
};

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
