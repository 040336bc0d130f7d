// Writes of the administration over FakeBackend: one equal to a write still on its way is not
// sent again and takes that write's answer or refusal; another write, or the same once answered,
// is sent.
#include "admin/WritesUnderWay.h"

#include "admin/AdminFixture.h"
#include "core/backend/BackendErrors.h"

using namespace Qt::StringLiterals;

namespace {

using WritesUnderWayTest = AdminFixture;

TEST_F(WritesUnderWayTest, AnEqualWriteOnItsWayTakesItsOutcomeInsteadOfBeingSentAgain)
{
    const QString function = u"lodan_venue_tag_save"_s;
    const QJsonObject tag { { u"p_venue"_s, u"v1"_s }, { u"p_name"_s, u"Firma"_s } };
    QJsonObject other = tag;
    other.insert(u"p_name"_s, u"Firma B"_s);
    server.onRpc(function, QJsonObject {});
    struct Case {
        const char* name;
        FakeReply reply;
    };
    const std::vector<Case> cases {
        { "answered", FakeReply::json(QJsonObject { { u"id"_s, u"t9"_s } }) },
        { "refused", FakeReply::databaseError(u"duplicate_name"_s) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.onceRpc(function, c.reply.held());
        QCoro::Task<QJsonValue> first = callAdminWrite(scope, u"org1"_s, function, tag);
        QCoro::Task<QJsonValue> again = callAdminWrite(scope, u"org1"_s, function, tag);
        QCoro::Task<QJsonValue> another = callAdminWrite(scope, u"org1"_s, function, other);
        ASSERT_TRUE(waitUntil([&] { return calls(function).size() == 2; }));
        EXPECT_EQ(runTask(std::move(another)), QJsonValue(QJsonObject {}));
        server.releaseHeld();
        if (c.reply.status == 200) {
            const QJsonValue answer(QJsonObject { { u"id"_s, u"t9"_s } });
            EXPECT_EQ(runTask(std::move(first)), answer);
            EXPECT_EQ(runTask(std::move(again)), answer);
        } else {
            for (QCoro::Task<QJsonValue>* task : { &first, &again }) {
                const std::optional<BackendDatabaseError> refusal
                    = failureAs<BackendDatabaseError>(std::move(*task));
                ASSERT_TRUE(refusal);
                EXPECT_EQ(refusal->message(), u"duplicate_name"_s);
            }
        }
        EXPECT_EQ(calls(function).size(), 2);

        // Answered: the same write again is a write of its own.
        runTask(callAdminWrite(scope, u"org1"_s, function, tag));
        EXPECT_EQ(calls(function).size(), 3);
        EXPECT_EQ(lastCall(function), json(R"({"p_org": "org1", "p_venue": "v1", "p_name": "Firma"})"));
    }
}

} // namespace
