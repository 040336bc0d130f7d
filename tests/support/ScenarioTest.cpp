// The dates a scenario's texts stand for, around today and in today's week; the stand-in's day as
// someone clicking through meets it: the codes typed choose their passes, and the station's context
// follows what was done at it.
#include "support/Scenario.h"

#include "support/WaitUntil.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

// The cases cross a month and a year in both directions, take the week from its last and its first
// day, and mix a date with the time token. The last case checks that an unknown word, or a sign
// without digits, is left in the text untouched.
TEST(ScenarioTextTest, DateTokensBecomeTheDaysAroundToday)
{
    const QString now = u"2027-01-03T10:00:00.000Z"_s;
    const struct {
        QDate today;
        QString text;
        QString expanded;
    } cases[] = {
        { QDate(2027, 1, 3), u"{{today}}"_s, u"2027-01-03"_s },
        { QDate(2026, 12, 31), u"{{today+1}} {{today-31}}"_s, u"2027-01-01 2026-11-30"_s },
        // Sunday: its week began on Monday before it.
        { QDate(2027, 1, 3), u"{{week+0}}..{{week+6}}"_s, u"2026-12-28..2027-01-03"_s },
        { QDate(2026, 12, 28), u"{{week+0}}T{{now}}"_s, u"2026-12-28T2027-01-03T10:00:00.000Z"_s },
        { QDate(2027, 1, 3), u"{{tomorrow}} {{today+}}"_s, u"{{tomorrow}} {{today+}}"_s },
    };
    for (const auto& [today, text, expanded] : cases)
        EXPECT_EQ(expandScenarioText(text, today, now), expanded) << text.toStdString();
}

namespace {

// Talks to the fake backend over real HTTP, as the program would. Each test gets a fresh server
// and thus the scenario's starting state, so the turns one test plays do not reach another.
struct ScenarioByHand : ::testing::Test {
    FakeBackend server;
    QNetworkAccessManager network;

    // The Scenario is a temporary that ends with this line; the handlers on the server hold their
    // own copies.
    void SetUp() override { Scenario::named(u"venue-day"_s).serveByHandOn(server); }

    // Posts the parameters as JSON and waits for the answer. A time-out is recorded as a failure
    // but does not stop the test: an incomplete body parses to an empty object, so later
    // expectations fail too.
    QJsonObject call(const QString& function, const QJsonObject& parameters = {})
    {
        QNetworkRequest request(server.url().resolved(QUrl(FakeBackend::rpcPath(function))));
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        // The caller owns the reply that post returns, hence the unique_ptr.
        std::unique_ptr<QNetworkReply> reply(
            network.post(request, QJsonDocument(parameters).toJson(QJsonDocument::Compact)));
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); })) << function.toStdString();
        return QJsonDocument::fromJson(reply->readAll()).object();
    }
    // Asks the server anew each time; the result is empty when the context has no shift.
    QJsonObject shift() { return call(u"quarn_station_context"_s).value(u"shift"_s).toObject(); }
};

TEST_F(ScenarioByHand, EachCodeGivesItsPassAndAnyOtherIsRefused)
{
    const struct {
        const char* code;
        const char* kind;
    } cases[] = { { "ENTRY001", "kiosk" }, { "LINE0001", "helper" }, { "STAFF001", "staff" } };
    for (const auto& c : cases) {
        const QJsonObject pass
            = call(u"quarn_redeem_code"_s, { { u"p_code"_s, QString::fromLatin1(c.code) } });
        EXPECT_EQ(pass.value(u"kind"_s).toString(), QString::fromLatin1(c.kind)) << c.code;
        // The pass's refresh answers with the same pass.
        EXPECT_EQ(call(u"quarn_session"_s, { { u"p_pass"_s, pass.value(u"pass"_s) } }), pass) << c.code;
    }
    // A code without an entry of its own falls to the choice's "otherwise" reply.
    EXPECT_EQ(
        call(u"quarn_redeem_code"_s, { { u"p_code"_s, u"NOPE0000"_s } }).value(u"error"_s), u"bad_code"_s);
}

// One station's day in order: unlock, lock, unlock, end, block, claim. Each step relies on the
// state the one before it left, so the calls cannot be reordered or split without setting that
// state up again.
TEST_F(ScenarioByHand, TheStationsContextFollowsTheShift)
{
    EXPECT_TRUE(shift().isEmpty()) << "a registered station is free";
    call(u"quarn_station_unlock"_s, { { u"p_person"_s, u"p-1"_s } });
    EXPECT_EQ(shift().value(u"person_id"_s), u"p-1"_s);
    // toBool also gives false for a missing field, so this holds whether "locked" is false or
    // absent.
    EXPECT_FALSE(shift().value(u"locked"_s).toBool());
    call(u"quarn_station_lock"_s);
    EXPECT_TRUE(shift().value(u"locked"_s).toBool());
    call(u"quarn_station_unlock"_s, { { u"p_person"_s, u"p-1"_s } });
    EXPECT_FALSE(shift().value(u"locked"_s).toBool());
    call(u"quarn_station_end"_s);
    EXPECT_TRUE(shift().isEmpty());
    call(u"quarn_station_self_block"_s);
    EXPECT_EQ(call(u"quarn_station_context"_s).value(u"state"_s), u"suspended"_s);
    // The block does not change how codes are chosen: a wrong one is still refused by its value,
    // and the right one below brings the station back.
    EXPECT_EQ(
        call(u"quarn_station_claim"_s, { { u"p_code"_s, u"NOPE0000"_s } }).value(u"error"_s), u"bad_code"_s);
    EXPECT_TRUE(call(u"quarn_station_claim"_s, { { u"p_code"_s, u"DESK0001"_s } }).contains(u"station"_s));
    EXPECT_EQ(call(u"quarn_station_context"_s).value(u"state"_s), u"ok"_s) << "registered afresh";
}

} // namespace
