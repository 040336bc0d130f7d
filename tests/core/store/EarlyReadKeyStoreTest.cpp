/*
 * Tests a key store wrapper that starts reading its named keys when it is built and answers later
 * reads from those results. A write or remove through the wrapper ends the early answer of that
 * key, and release ends them all. The tests change the backing store directly and count its reads
 * to tell an early answer from a fresh one.
 */
#include "core/store/EarlyReadKeyStore.h"

#include "support/MemoryKeyStore.h"
#include "support/TaskRunner.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// A memory store that counts the reads it is asked for.
struct CountingStore : MemoryKeyStore {
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // This override is no coroutine itself, so the count goes up at the call, before the
        // answer is awaited.
        ++reads[key];
        return MemoryKeyStore::read(std::move(key));
    }
    QHash<QString, int> reads;
};

const QString kSession = u"zelmor_quarn_station_session"_s;
const QString kPass = u"zelmor_quarn_pass"_s;
const QString kOther = u"zelmor_quarn_device_id"_s;

TEST(EarlyReadKeyStore, NamedKeysAreReadOnceAtTheStartAndAnsweredSoUntilReleased)
{
    auto store = std::make_shared<CountingStore>();
    // The delay holds the answers back, so both reads are still pending right after construction.
    store->delay = 30ms;
    store->entries.insert(kSession, u"stored"_s);
    EarlyReadKeyStore early(store, { kSession, kPass });
    EXPECT_EQ(store->pending, 2) << "both reads start at once";

    // Asked while the early read is still out, and again after it answered.
    EXPECT_EQ(runTask(early.read(kSession)), u"stored"_s);
    EXPECT_EQ(runTask(early.read(kPass)), std::nullopt);
    store->entries.insert(kSession, u"changed behind its back"_s);
    EXPECT_EQ(runTask(early.read(kSession)), u"stored"_s);
    EXPECT_EQ(store->reads.value(kSession), 1);

    // Other keys, and every key after the release, go to the store.
    store->entries.insert(kOther, u"id"_s);
    EXPECT_EQ(runTask(early.read(kOther)), u"id"_s);
    early.release();
    EXPECT_EQ(runTask(early.read(kSession)), u"changed behind its back"_s);
    // One early read plus the one after the release; the repeated reads in between added none.
    EXPECT_EQ(store->reads.value(kSession), 2);
}

TEST(EarlyReadKeyStore, AWriteOrRemoveThroughItEndsTheEarlyAnswerOfThatKey)
{
    struct Case {
        const char* name;
        std::function<QCoro::Task<void>(SecureKeyStore&)> change;
        std::optional<QString> after;
    };
    // Both cases start from the stored text "old", which an early answer still in force would
    // return in place of the expected result.
    const Case cases[] = {
        { "write", [](SecureKeyStore& s) { return s.write(kSession, u"new"_s); }, u"new"_s },
        { "remove", [](SecureKeyStore& s) { return s.remove(kSession); }, std::nullopt },
    };
    for (const Case& c : cases) {
        auto store = std::make_shared<CountingStore>();
        store->entries.insert(kSession, u"old"_s);
        store->entries.insert(kPass, u"pass"_s);
        EarlyReadKeyStore early(store, { kSession, kPass });
        runTask(c.change(early));
        EXPECT_EQ(runTask(early.read(kSession)), c.after) << c.name;
        // The other key keeps its early answer.
        EXPECT_EQ(runTask(early.read(kPass)), u"pass"_s) << c.name;
        EXPECT_EQ(store->reads.value(kPass), 1) << c.name;
    }
}

TEST(EarlyReadKeyStore, AFailedEarlyReadFailsItsReadersUntilReleased)
{
    auto store = std::make_shared<MemoryKeyStore>();
    store->locked = true;
    store->entries.insert(kSession, u"stored"_s);
    // The early read meets the locked store here. Unlocking it on the next line comes too late for
    // that read, so its failure is what the reader gets until the release.
    EarlyReadKeyStore early(store, { kSession });
    store->locked = false;
    EXPECT_TRUE(failureAs<KeyStoreError>(early.read(kSession)));
    early.release();
    EXPECT_EQ(runTask(early.read(kSession)), u"stored"_s);
}

} // namespace
