/*
 * Checks how the shot queue is read from its stored JSON text: which list items become entries,
 * what a missing or broken text gives, and what the unsent count reports. Each test puts raw JSON
 * under the queue's key in a preferences file inside a temporary directory. The fixture's store
 * and the one given to the provider share those preferences, so what storeQueue writes is what the
 * readers see.
 */
#include "kiosk/ShotQueue.h"

#include "core/scope/AppScope.h"
#include "core/store/Preferences.h"
#include "core/store/ShotQueueStore.h"
#include "core/store/StoreProviders.h"
#include "station/StationProviders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The member order matters: the directory must exist before the preferences file is opened in it,
// and the store is built from the preferences.
struct ShotQueueTest : ::testing::Test {
    QTemporaryDir dir;
    std::shared_ptr<Preferences> preferences = Preferences::openFile(dir.filePath(u"prefs.ini"_s));
    ShotQueueStore store { preferences };

    void storeQueue(const QString& text) { preferences->setText(QString::fromLatin1(kShotQueueKey), text); }
};

} // namespace

TEST_F(ShotQueueTest, ReadsEntriesInOrderAndSkipsItemsThatAreNoEntries)
{
    // Two of these seven items are entries. A delta of zero, a fraction, a delta given as text, a
    // numeric id and a plain string each cost only their own item, and the order of the rest is
    // kept.
    storeQueue(uR"([
        {"entry_id":"e1","visit_id":"v1","ammo_type_id":"a1","delta":5,"lane_id":"l3","owner_key":"a:7|ven",
         "owner_name":"Jan Nowak","created_at":"2026-12-31T09:15:00.250Z"},
        {"entry_id":"e2","visit_id":"v1","ammo_type_id":"a1","delta":0},
        {"entry_id":"e3","visit_id":"v1","ammo_type_id":"a1","delta":2.5},
        {"entry_id":"e4","visit_id":"v1","ammo_type_id":"a1","delta":"5"},
        {"entry_id":7,"visit_id":"v1","ammo_type_id":"a1","delta":1},
        "not an entry",
        {"entry_id":"e5","visit_id":"v2","ammo_type_id":"a2","delta":-3,"lane_id":null,"owner_key":4,
         "created_at":"yesterday"}
    ])"_s);

    const QList<QuarnShotEntry> entries = loadShotQueue(store);
    ASSERT_EQ(entries.size(), 2);

    EXPECT_EQ(entries[0].entryId, u"e1"_s);
    EXPECT_EQ(entries[0].delta, 5);
    EXPECT_EQ(entries[0].laneId, u"l3"_s);
    EXPECT_EQ(entries[0].ownerKey, u"a:7|ven"_s);
    EXPECT_EQ(entries[0].ownerName, u"Jan Nowak"_s);
    ASSERT_TRUE(entries[0].createdAt);
    EXPECT_EQ(entries[0].createdAt->toUTC(), QDateTime(QDate(2026, 12, 31), QTime(9, 15, 0, 250), Qt::UTC));
    // The stored item has no attempts key, so the count starts at zero.
    EXPECT_EQ(entries[0].attempts, 0);

    EXPECT_EQ(entries[1].entryId, u"e5"_s);
    EXPECT_EQ(entries[1].delta, -3);
    // Optional keys are read leniently: a null lane, a numeric owner key and an unreadable time
    // leave their fields empty, but the entry with its delta of -3 is kept.
    EXPECT_EQ(entries[1].laneId, std::nullopt);
    EXPECT_EQ(entries[1].ownerKey, QString());
    EXPECT_EQ(entries[1].createdAt, std::nullopt);
}

TEST_F(ShotQueueTest, MissingMalformedOrNonListQueueIsEmpty)
{
    // Nothing has been stored yet, so this is the case of a missing key.
    EXPECT_TRUE(loadShotQueue(store).isEmpty());
    // In turn: empty text, a list that is cut off, a single entry outside a list, and a bare
    // number.
    for (const QString& text : { u""_s, u"[{"_s, uR"({"entry_id":"e1"})"_s, u"42"_s }) {
        storeQueue(text);
        EXPECT_TRUE(loadShotQueue(store).isEmpty()) << text.toStdString();
    }
}

TEST_F(ShotQueueTest, UnsentCountIsTheNumberOfStoredEntries)
{
    storeQueue(uR"([{"entry_id":"e1","visit_id":"v","ammo_type_id":"a","delta":1},
                   {"entry_id":"e2","visit_id":"v","ammo_type_id":"a","delta":-1},
                   {"entry_id":"e3"}])"_s);
    AppScope scope(
        { shotQueueStoreProvider.overrideWithValue(std::make_shared<ShotQueueStore>(preferences)) });
    // The third item has only an id, so it is no entry and is not counted.
    EXPECT_EQ(scope.read(unsentShotCountProvider), 2);
}
