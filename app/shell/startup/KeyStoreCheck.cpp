/*
 * Tests the key store by a round trip and turns a throw or a timeout into false.
 * StartedKeyStoreProbe runs that test detached from its constructor and keeps the result in a
 * shared outcome. Its answer is read at once if the probe has ended and otherwise waits for the
 * signal.
 */
#include "shell/startup/KeyStoreCheck.h"

#include "core/async/DetachedTask.h"
#include "core/async/NextEmission.h"
#include "core/rpc/Deadline.h"
#include "core/store/KeychainStore.h"

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<bool> writeReadDelete(std::shared_ptr<SecureKeyStore> store)
{
    const std::optional<QString> read
        = co_await store->writeReadBackRemove(QString::fromLatin1(kKeyStoreProbeKey), u"ok"_s);
    // An empty optional compares unequal, so an entry that cannot be read back counts as a
    // failure.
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

namespace {

// Keeps its share of the outcome and fills it in for whoever waits.
QCoro::Task<void> probeInto(std::shared_ptr<KeyStoreProbeOutcome> outcome, bool probe,
    std::shared_ptr<SecureKeyStore> store, std::chrono::milliseconds limit)
{
    QCoro::Task<bool> probing = probeKeyStore(probe, std::move(store), limit);
    outcome->works = co_await std::move(probing);
    // Set before the signal, so a later caller takes the result instead of waiting for a signal
    // already sent.
    outcome->done = true;
    Q_EMIT outcome->answered();
}

// Holds its own share of the outcome, so a waiting caller does not need the StartedKeyStoreProbe
// to live on.
QCoro::Task<bool> answerOf(std::shared_ptr<KeyStoreProbeOutcome> outcome)
{
    if (!outcome->done)
        co_await nextEmission(outcome.get(), &KeyStoreProbeOutcome::answered);
    co_return outcome->works;
}

} // namespace

StartedKeyStoreProbe::StartedKeyStoreProbe(
    bool probe, std::shared_ptr<SecureKeyStore> store, std::chrono::milliseconds limit)
{
    runDetached(probeInto(m_outcome, probe, std::move(store), limit), u"startup.key_store_probe"_s);
}

QCoro::Task<bool> StartedKeyStoreProbe::answer() const
{
    return answerOf(m_outcome);
}
