#include "shell/startup/KeyStoreCheck.h"

#include "core/store/KeychainStore.h"

using namespace Qt::StringLiterals;

QCoro::Task<bool> probeKeyStore(bool probe, std::shared_ptr<SecureKeyStore> store)
{
    if (!probe)
        co_return true;
    if (!store)
        store = std::make_shared<KeychainStore>();
    const QString key = QString::fromLatin1(kKeyStoreProbeKey);
    try {
        co_await store->write(key, u"ok"_s);
        const std::optional<QString> read = co_await store->read(key);
        co_await store->remove(key);
        co_return read == u"ok"_s;
    } catch (...) {
        co_return false;
    }
}
