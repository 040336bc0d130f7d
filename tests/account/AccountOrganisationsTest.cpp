/*
 * Checks how the account's organisations are decoded from the context reply, filtered by what
 * their venue lists answer, and held by a controller that follows the signed-in user. The first
 * tests feed JSON straight to the decoder. The fixture's tests run the loader or the controller
 * against a fake server, where app_my_context names the organisations and the map of replies
 * decides each venue list's answer. That map is looked up on every request, so a test changes the
 * next answer by changing the map before it triggers another load.
 */
#include "account/AccountOrganisations.h"

#include "account/AccountContext.h"
#include "account/AuthStateController.h"
#include "core/backend/BackendClient.h"
#include "core/json/FieldDecodeError.h"
#include "core/rpc/RpcClient.h"
#include "core/venue/VenueListStore.h"
#include "support/FakeBackend.h"
#include "support/ScriptedAuthService.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An empty kind leaves the key out of the object instead of sending an empty text, so a test can
// build an organisation that names no kind.
QJsonObject organisation(
    const QString& id, const QString& name, const QString& kind = u"club"_s, bool demo = false)
{
    QJsonObject map { { u"org_id"_s, id }, { u"name"_s, name }, { u"is_demo"_s, demo } };
    if (!kind.isEmpty())
        map.insert(u"kind"_s, kind);
    return map;
}

// A missing id becomes "-" and keeps its place, so the comparison shows where it was.
QStringList ids(const QList<AccountOrganisation>& organisations)
{
    QStringList out;
    for (const AccountOrganisation& o : organisations)
        out.append(o.orgId.value_or(u"-"_s));
    return out;
}

} // namespace

TEST(AccountContext, ReadsTheOrganisationsRealOnesFirst)
{
    // Odd values that must not spoil the reply: a null name, mixed types inside match_access and a
    // text among the organisations. The four entries give three organisations, because the text is
    // skipped.
    const QJsonObject reply = QJsonDocument::fromJson(R"({
        "person_id": "p-1", "first_name": "Anna", "last_name": null, "is_platform_admin": false,
        "match_access": [1, null, "x"],
        "section_access": [{"org_id": "o", "org_name": "O", "sections": [{"id": "s", "name": "S"}]}],
        "coach_access": [{"org_id": "o", "sections": [{"id": "s", "name": "S", "role": "coach"}]}],
        "pending_role_request": {"org_id": "o", "org_name": "O", "has_owner": true},
        "organizations": [
            {"org_id": "demo", "name": "Demo", "is_demo": true},
            "not an object",
            {"org_id": "c-1", "name": "Club", "short_name": "KS", "kind": "club", "is_demo": "true"},
            {"org_id": "c-2"}
        ]})")
                                  .object();
    const AccountContext context = readAccountContext(reply);
    // The demo comes first in the reply and last here; c-1 and c-2 keep their order.
    ASSERT_EQ(ids(context.organisations), (QStringList { "c-1", "c-2", "demo" }));
    const AccountOrganisation& club = context.organisations.at(0);
    EXPECT_EQ(club.shortName, u"KS"_s);
    EXPECT_FALSE(club.isDemo) << "only the JSON true makes a demo";
    const AccountOrganisation& bare = context.organisations.at(1);
    // With only an id given, the kind falls back to "club", the name to an empty text and the
    // short name to none.
    EXPECT_EQ(bare.kind, u"club"_s);
    EXPECT_EQ(bare.name, QString());
    EXPECT_FALSE(bare.shortName);
    EXPECT_TRUE(context.organisations.at(2).isDemo);
}

TEST(AccountContext, AMemberOfTheWrongTypeMakesTheReplyUnreadable)
{
    // Each reply has one member of the wrong type, at the top level or inside nested lists. Unlike
    // the stray list entries of the test above, which are passed over, such a member fails the
    // whole reply.
    const char* replies[] = {
        R"({"first_name": 7})",
        R"({"organizations": {"org_id": "c-1"}})",
        R"({"organizations": [{"org_id": 12}]})",
        R"({"demo_club_enabled": "yes"})",
        R"({"match_access": {}})",
        R"({"section_access": [{"sections": [{"id": 3}]}]})",
        R"({"coach_access": [{"sections": [{"id": "s", "role": 1}]}]})",
        R"({"pending_role_request": {"has_owner": "no"}})",
    };
    for (const char* reply : replies)
        EXPECT_THROW(readAccountContext(QJsonDocument::fromJson(reply).object()), FieldDecodeError) << reply;
}

namespace {

// The server is declared first because the backend takes its URL, and the members below are built
// from one another in that order.
struct Organisations : ::testing::Test {
    FakeBackend server;
    std::shared_ptr<BackendClient> backend = BackendClient::create(server.url(), u"publishable"_s);
    std::shared_ptr<const RpcClient> client = std::make_shared<RpcClient>(backend);
    std::shared_ptr<VenueListStore> venues = std::make_shared<VenueListStore>(client);
    std::shared_ptr<ScriptedAuthService> service = std::make_shared<ScriptedAuthService>();
    std::shared_ptr<AuthStateController> auth = std::make_shared<AuthStateController>(service);
    // The answer of each organisation's venue list.
    QHash<QString, FakeReply> lists;

    void SetUp() override
    {
        service->signInAs(u"user-1"_s);
        // An organisation without an entry in the map gets an empty object, a reply that carries
        // no rank.
        server.respondRpc(u"lodan_venue_list"_s, [this](const FakeRequest& request) {
            return lists.value(request.json().value(u"p_org"_s).toString(), FakeReply::json(QJsonObject {}));
        });
    }
    static FakeReply rank(int value) { return FakeReply::json(QJsonObject { { u"rank"_s, value } }); }
    // The organisations whose venue list was requested, taken from the recorded requests; one that
    // was skipped is missing here, whatever its prepared answer.
    QStringList askedFor() const
    {
        QStringList out;
        for (const FakeRequest& request : server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_list"_s)))
            out.append(request.json().value(u"p_org"_s).toString());
        return out;
    }
};

} // namespace

TEST_F(Organisations, KeepsThoseWithARankAndNeverAsksForTrainersOrAffiliates)
{
    server.onRpc(u"app_my_context"_s,
        QJsonObject { { u"organizations"_s,
            QJsonArray { organisation(u"demo"_s, u"Demo"_s, u"club"_s, true),
                organisation(u"t-1"_s, u"T"_s, u"trainer"_s), organisation(u"a-1"_s, u"A"_s, u"affiliate"_s),
                organisation(u"c-1"_s, u"Club"_s, QString()), organisation(u"none"_s, u"No rank"_s),
                organisation(u"mfa"_s, u"Strict"_s) } } });
    lists.insert(u"demo"_s, rank(1));
    // With rank 3 the trainer would qualify if it were asked, so its absence below comes from its
    // kind and not from its rank.
    lists.insert(u"t-1"_s, rank(3));
    lists.insert(u"c-1"_s, rank(2));
    lists.insert(u"none"_s, rank(0));
    // This refusal must not fail the load: the organisation is left out and the result carries a
    // flag instead.
    lists.insert(u"mfa"_s, FakeReply::databaseError(u"mfa_required"_s));

    const AccountOrganisationsFound found = runTask(loadAccountOrganisations(client, venues, false));
    EXPECT_EQ(ids(found.organisations), (QStringList { "c-1", "demo" }));
    // Six organisations, four requests, two kept: the trainer and the affiliate are never asked,
    // rank 0 and the refusal drop out after asking. The demo is asked last although the reply
    // names it first.
    EXPECT_EQ(askedFor(), (QStringList { "c-1", "none", "mfa", "demo" })) << "one after the other, in order";
    EXPECT_TRUE(found.secondFactorRefused);
}

TEST_F(Organisations, AFailingVenueListFailsTheListAndARetryAsksAgain)
{
    server.onRpc(u"app_my_context"_s,
        QJsonObject { { u"organizations"_s, QJsonArray { organisation(u"c-1"_s, u"Club"_s) } } });
    lists.insert(u"c-1"_s, FakeReply::databaseError(u"boom"_s, 500));
    auto controller = std::make_shared<AccountOrganisationsController>(client, venues, auth);
    // The returned state is dropped; the call is made to set off the load that the wait below
    // follows through peek().
    controller->state();
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<AccountOrganisationsFailed>(controller->peek()); }));

    // The new answer is in place before the reload, so the second request cannot meet the old
    // failure.
    lists.insert(u"c-1"_s, rank(1));
    controller->reload();
    // Checked with no wait in between: the failure has to give way to loading within the reload()
    // call itself.
    EXPECT_TRUE(std::holds_alternative<AccountOrganisationsLoading>(controller->peek()));
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<QList<AccountOrganisation>>(controller->peek()); }));
    EXPECT_EQ(ids(std::get<QList<AccountOrganisation>>(controller->peek())), QStringList { "c-1" });
}

TEST_F(Organisations, AClubThatAsksForTheSecondFactorSendsTheUserThereAndComesBackAfterIt)
{
    server.onRpc(u"app_my_context"_s,
        QJsonObject { { u"organizations"_s, QJsonArray { organisation(u"c-1"_s, u"Club"_s) } } });
    lists.insert(u"c-1"_s, FakeReply::databaseError(u"mfa_stale"_s, 403));
    // Waiting for the signed-in status first makes the later second-factor status a change that
    // the club's refusal brought about.
    ASSERT_TRUE(waitUntil([&] { return auth->state().status == AuthStatus::signedIn; }));
    auto controller = std::make_shared<AccountOrganisationsController>(client, venues, auth);
    controller->state();
    ASSERT_TRUE(waitUntil([&] { return auth->state().status == AuthStatus::secondFactorRequired; }))
        << "the club must not silently vanish";

    // The session proves the factor; the list is asked again, venue list included.
    lists.insert(u"c-1"_s, rank(1));
    Q_EMIT service->secondFactorVerified();
    Q_EMIT service->authChanged();
    ASSERT_TRUE(waitUntil([&] {
        // The pointer is null while the controller holds another state, so the wait goes on until
        // a list is there.
        const auto* loaded = std::get_if<QList<AccountOrganisation>>(&controller->peek());
        return loaded && ids(*loaded) == QStringList { "c-1" };
    }));
    // Getting the list back is not enough; the status must have left the second-factor step as
    // well.
    EXPECT_EQ(auth->state().status, AuthStatus::signedIn);
}

TEST_F(Organisations, AnotherUserGetsTheirOwnList)
{
    server.onRpc(u"app_my_context"_s,
        QJsonObject { { u"organizations"_s, QJsonArray { organisation(u"c-1"_s, u"Club"_s) } } });
    lists.insert(u"c-1"_s, rank(1));
    auto controller = std::make_shared<AccountOrganisationsController>(client, venues, auth);
    controller->state();
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<QList<AccountOrganisation>>(controller->peek()); }));

    service->signOutNow();
    // The first user's list has to be gone as soon as the sign-out returns, before anybody else
    // signs in.
    EXPECT_TRUE(std::holds_alternative<AccountOrganisationsLoading>(controller->peek()));
    // The context changes while nobody is signed in, so the second user's first request already
    // finds c-2.
    server.onRpc(u"app_my_context"_s,
        QJsonObject { { u"organizations"_s, QJsonArray { organisation(u"c-2"_s, u"Other"_s) } } });
    lists.insert(u"c-2"_s, rank(1));
    service->signInAs(u"user-2"_s);
    ASSERT_TRUE(waitUntil([&] {
        const auto* loaded = std::get_if<QList<AccountOrganisation>>(&controller->state());
        // Comparing the ids, not just the presence of a list, keeps a leftover c-1 from ending the
        // wait.
        return loaded && ids(*loaded) == QStringList { "c-2" };
    }));
}
