#pragma once

#include "core/config/KeyStoreOptions.h"
#include "core/store/SecureKeyStore.h"

// The secure key store on the platform's key ring (libsecret on Linux, the credential store on
// Windows), with the application's one option set and without the plain-text fallback. Every
// operation has a time limit; its work runs on the key ring's own thread (KeyRingThread.h).
class KeychainStore : public SecureKeyStore {
public:
    explicit KeychainStore(KeyStoreOptions options = {});

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    QCoro::Task<std::optional<QString>> writeReadBackRemove(QString key, QString value) override;

private:
    QCoro::Task<std::optional<QString>> readNow(QString key);
    QCoro::Task<void> writeNow(QString key, QString value);
    QCoro::Task<void> removeNow(QString key);
    QCoro::Task<std::optional<QString>> writeReadBackRemoveNow(QString key, QString value);

    KeyStoreOptions m_options;
};
