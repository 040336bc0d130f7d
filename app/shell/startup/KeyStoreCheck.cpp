#include "shell/startup/KeyStoreCheck.h"

#include "core/rpc/Deadline.h"
#include "core/store/KeychainStore.h"

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<bool> writeReadDelete(std::shared_ptr<SecureKeyStore> store)
{
    const QString key = QString::fromLatin1(kKeyStoreProbeKey);
    co_await store->write(key, u"ok"_s);
    const std::optional<QString> read = co_await store->read(key);
    co_await store->remove(key);
    co_return read == u"ok"_s;
}

} // namespace

QCoro::Task<bool> probeKeyStore(
    bool probe, std::shared_ptr<SecureKeyStore> store, std::chrono::milliseconds limit)
{
    if (!probe)
        co_return true;
    if (!store)
        store = std::make_shared<KeychainStore>();
    try {
        const bool works = co_await withTimeout(writeReadDelete(store), limit);
        co_return works;
    } catch (...) {
        co_return false;
    }
}
