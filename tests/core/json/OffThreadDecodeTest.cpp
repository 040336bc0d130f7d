// Long replies are parsed and decoded away from the UI thread; their results and failures read the
// same as those of short ones.
#include "core/json/OffThreadDecode.h"

#include "core/backend/BackendClient.h"
#include "core/json/FieldDecodeError.h"
#include "core/json/JsonReaders.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Record i carries the amount i, so n records add up to n * (n - 1) / 2, and a lost or doubled
// record shows in the sum.
QJsonArray records(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject { { u"id"_s, u"v-%1"_s.arg(i) }, { u"amount_cents"_s, i } });
    return list;
}

} // namespace

TEST(OffThreadDecode, ManyRecordsAreDecodedOnAWorkerAndFewHere)
{
    struct Case {
        const char* name;
        QJsonValue reply;
        bool onWorker;
    };
    const Case cases[] = {
        { "short list", records(10), false },
        { "long list", records(int(kOffThreadRecordCount)), true },
        { "map holding a long list", QJsonObject { { u"rows"_s, records(600) }, { u"total"_s, 600 } }, true },
        { "map of scalars", QJsonObject { { u"total"_s, 600 } }, false },
    };
    for (const Case& c : cases) {
        // The decoder writes this through its by-reference capture, so it tells which thread ran
        // it. The variable has to outlive the decode, and it does because runTask hands back the
        // finished sum before the comparison.
        QThread* decodedOn = nullptr;
        const qint64 sum = runTask(decodeReply(c.reply, [&](const QJsonValue& reply) {
            decodedOn = QThread::currentThread();
            qint64 total = 0;
            const QJsonValue list = reply.isArray() ? reply : reply.toObject().value(u"rows"_s);
            for (const QJsonObject& record : jsonMapList(list))
                total += readJsonInt(record.value(u"amount_cents"_s));
            return total;
        }));
        EXPECT_EQ(decodedOn != QThread::currentThread(), c.onWorker) << c.name;
        const qint64 count = jsonRecordCount(c.reply);
        // Ten records give 0 + 1 + ... + 9 = 45, and the 600 inside the map give 179700. The map
        // of scalars has no rows, so its sum stays 0.
        EXPECT_EQ(sum, count * (count - 1) / 2) << c.name;
    }
}

TEST(OffThreadDecode, AReadersFailureReachesTheCallerWithItsType)
{
    const auto failing = [](const QJsonValue&) -> int { throw FieldDecodeError(u"rows"_s); };
    // The first count stays below the 10 records that are decoded here, and the second lies above
    // the 600 that go to a worker, so the exception is checked with and without a thread change.
    for (const int count : { 3, 700 }) {
        const std::exception_ptr failure = failureOf(decodeReply(QJsonValue(records(count)), failing));
        EXPECT_EQ(failureTypeName(failure), u"FieldDecodeError"_s) << count;
    }
}

TEST(OffThreadDecode, ALongServerReplyParsesAsAShortOneDoes)
{
    FakeBackend server;
    const auto client
        = BackendClient::create(server.url(), u"sb_publishable_test-key_0123456789abcdefghijkl"_s);
    const QJsonArray list = records(8000);
    // Without this the rest could pass on a reply too short to count as a long one.
    ASSERT_GT(QJsonDocument(list).toJson(QJsonDocument::Compact).size(), kOffThreadReplyBytes);
    server.onRpc(u"book"_s, FakeReply::json(list));
    EXPECT_EQ(runTask(client->rpc(u"book"_s, {})), QJsonValue(list));

    // Cut inside the last record: the failure names the call, as for a short reply.
    QByteArray broken = QJsonDocument(list).toJson(QJsonDocument::Compact);
    // The compact text ends in "v-7999"}], so losing five bytes leaves the last string open at
    // "v-79.
    broken.chop(5);
    server.onRpc(u"book"_s, FakeReply::raw(200, broken, "application/json"));
    EXPECT_EQ(failureTypeName(failureOf(client->rpc(u"book"_s, {}))), u"BackendReplyFormatError"_s);
}
