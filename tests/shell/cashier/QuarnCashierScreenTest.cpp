// The signed-in cashier's screen over FakeBackend: the club list loading, failing and retried, no
// club, the club picker with the selection it keeps, and one club that opens by itself; with the
// pictures of each state in Polish and German at a desk's and a phone's width.

#include "shell/cashier/QuarnCashierScreen.h"

#include "account/AccountOrganisations.h"
#include "shell/ShellFixture.h"
#include "shell/nav/RailEntry.h"
#include "support/ScreenChecks.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The reply to app_my_context with one organisation per id: c-1 becomes "Klub Strzelecki c-1". An
// empty list is a cashier without a club.
QJsonObject context(const QStringList& clubs)
{
    QJsonArray organisations;
    for (const QString& id : clubs)
        organisations.append(QJsonObject { { u"org_id"_s, id }, { u"name"_s, u"Klub Strzelecki "_s + id } });
    return { { u"organizations"_s, organisations } };
}

// The reply to lodan_venue_list, with venues v1 up to the given count. One venue is enough for the
// club to open; two also bring up the venue select.
QJsonObject venues(int count)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(QJsonObject { { u"venue_id"_s, u"v%1"_s.arg(i) }, { u"name"_s, u"Oś %1"_s.arg(i) },
            { u"quarn"_s, QJsonObject { { u"mode"_s, u"write"_s } } } });
    return { { u"rank"_s, 3 }, { u"venues"_s, list } };
}

// The replies are scripted first, then open() builds scope, host and screen, and reaches() waits
// for the outcome. `screen` belongs to the host and dangles after host.reset() until the next
// open().
struct CashierScreen : ShellFixture {
    QuarnCashierScreen* screen = nullptr;

    void open(QSize size = { 1280, 800 }, QLocale::Language language = QLocale::Polish)
    {
        start({}, size);
        // Set before the screen is built, so its first texts are already in the wanted language.
        host->scope->setLocale(QLocale(language));
        host->layout->setContentsMargins(0, 0, 0, 0);
        screen = host->add(new QuarnCashierScreen(&host->root));
        host->show();
    }
    CashierRootState state() const { return screen->root()->state(); }
    // Runs the event loop until the state is seen. It is false when the wait runs out, so callers
    // assert on it before they look for widgets.
    bool reaches(CashierRootState wanted)
    {
        return waitUntil([&] { return state() == wanted; });
    }
    // Writes to the scope, so it works only after open(); no id clears the selection.
    void select(const std::optional<QString>& id) { scope->read(cashierSelectedClubProvider)->set(id); }
};

} // namespace

TEST_F(CashierScreen, ALoadThatFailsOffersARetryThatLoadsAgain)
{
    // The single reply is used up by the first load and the lasting one below answers the next, so
    // only the click on retry can bring the club.
    server.onceRpc(u"app_my_context"_s, FakeReply::databaseError(u"boom"_s, 500));
    server.onRpc(u"app_my_context"_s, context({ u"c-1"_s }));
    server.onRpc(u"lodan_venue_list"_s, venues(1));
    open();
    ASSERT_TRUE(reaches(CashierRootState::failed));
    auto* retry = find<QPushButton>(u"quarn_cashier_retry"_s);
    ASSERT_TRUE(retry && retry->isVisible());
    EXPECT_TRUE(find(u"quarn_cashier_error"_s)->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(reaches(CashierRootState::club));
    EXPECT_TRUE(find(u"quarn_cashier_venue_c-1"_s));
}

TEST_F(CashierScreen, TheClubListDecidesBetweenNoAccessThePickerAndTheClub)
{
    // `selected` is the stored choice, which may name a club that is not in the list; `key` is the
    // widget that must be visible in the resulting state.
    struct Case {
        const char* name;
        QStringList clubs;
        std::optional<QString> selected;
        CashierRootState shown;
        const char* key;
    };
    // The number of clubs is decided first: with none the selection c-1 opens nothing, and a
    // single club opens in spite of c-9. Only with two clubs does the selection count, and then
    // only if the list holds it.
    const Case cases[] = {
        { "no club", {}, u"c-1"_s, CashierRootState::noAccess, "quarn_cashier_body" },
        { "one club, whatever is selected", { u"c-1"_s }, u"c-9"_s, CashierRootState::club,
            "quarn_cashier_venue_c-1" },
        { "two, none selected", { u"c-1"_s, u"c-2"_s }, std::nullopt, CashierRootState::clubPicker,
            "quarn_cashier_clubs" },
        { "two, a stale selection", { u"c-1"_s, u"c-2"_s }, u"c-9"_s, CashierRootState::clubPicker,
            "quarn_cashier_clubs" },
        { "two, one selected", { u"c-1"_s, u"c-2"_s }, u"c-2"_s, CashierRootState::club,
            "quarn_cashier_venue_c-2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.onRpc(u"app_my_context"_s, context(c.clubs));
        server.onRpc(u"lodan_venue_list"_s, venues(1));
        open();
        // The scope exists only since open(), so the selection comes after it, and the wait below
        // covers both the load and this change.
        select(c.selected);
        ASSERT_TRUE(reaches(c.shown));
        EXPECT_TRUE(find(QString::fromLatin1(c.key)) && find(QString::fromLatin1(c.key))->isVisible());
        screen->deleteLater();
        // The host goes first, so the widgets are destroyed while the scope they read from still
        // exists; the next open() makes both anew.
        host.reset();
        scope.reset();
    }
}

TEST_F(CashierScreen, ChoosingAClubOpensItAndTheRailCanSwitchBack)
{
    server.onRpc(u"app_my_context"_s, context({ u"c-1"_s, u"c-2"_s }));
    server.onRpc(u"lodan_venue_list"_s, venues(2));
    // Has to be set before open(), because start() decides there whether to override the rail's
    // sources. With the fixture's empty `sources` the rail would have no entry for switching
    // clubs.
    appRailSources = true;
    open();
    ASSERT_TRUE(reaches(CashierRootState::clubPicker));
    QTest::mouseClick(find<QPushButton>(u"quarn_club_c-2"_s), Qt::LeftButton);
    ASSERT_TRUE(reaches(CashierRootState::club));
    EXPECT_EQ(scope->read(cashierSelectedClubProvider)->id(), u"c-2"_s);
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-pick"_s) != nullptr; }))
        << "two venues: the venue select";
    // The rail offers the switch while two clubs are there and one is chosen.
    RailEntry* change = nullptr;
    // The assignment inside the condition keeps the entry that ended the wait, so it need not be
    // looked up again for the click.
    ASSERT_TRUE(waitUntil([&] { return (change = find<RailEntry>(u"quarn_cashier_switch"_s)) != nullptr; }));
    QTest::mouseClick(change, Qt::LeftButton);
    EXPECT_TRUE(reaches(CashierRootState::clubPicker));
    // The switch has to clear the stored club; with c-2 still selected the screen would open that
    // club again instead of the picker.
    EXPECT_FALSE(scope->read(cashierSelectedClubProvider)->id());
}

TEST_F(CashierScreen, PicturesOfEveryState)
{
    // `script` sets only the reply to app_my_context. The server lives through all rounds, so each
    // script replaces the one of the round before.
    struct State {
        const char* name;
        std::function<void(FakeBackend&)> script;
        CashierRootState shown;
    };
    // The loading reply is held back for 60 seconds, far longer than a picture takes. The error is
    // a lasting reply and not a single one, so a second request would fail as well.
    const State states[] = {
        { "loading",
            [](FakeBackend& s) { s.onRpc(u"app_my_context"_s, FakeReply::json(context({})).after(60s)); },
            CashierRootState::loading },
        { "error",
            [](FakeBackend& s) { s.onRpc(u"app_my_context"_s, FakeReply::databaseError(u"x"_s, 500)); },
            CashierRootState::failed },
        { "no_access", [](FakeBackend& s) { s.onRpc(u"app_my_context"_s, context({})); },
            CashierRootState::noAccess },
        { "club_picker",
            [](FakeBackend& s) {
                s.onRpc(u"app_my_context"_s, context({ u"c-1"_s, u"c-2"_s, u"c-3"_s }));
            },
            CashierRootState::clubPicker },
        { "one_club", [](FakeBackend& s) { s.onRpc(u"app_my_context"_s, context({ u"c-1"_s })); },
            CashierRootState::club },
    };
    // Two languages, two widths and five states make 20 pictures.
    for (const auto& [language, code] :
        { std::pair { QLocale::Polish, "pl" }, std::pair { QLocale::German, "de" } }) {
        for (const QSize size : { QSize(390, 800), QSize(1280, 800) }) {
            for (const State& state : states) {
                SCOPED_TRACE(std::string(state.name) + " " + code + " " + std::to_string(size.width()));
                // Scripted before open(), as the screen starts its load by itself.
                state.script(server);
                server.onRpc(u"lodan_venue_list"_s, venues(1));
                open(size, language);
                ASSERT_TRUE(reaches(state.shown));
                // The club state comes before the venue's frame is built; without this wait the
                // picture could miss the rail, and the search for its handle below would find
                // nothing.
                if (state.shown == CashierRootState::club)
                    ASSERT_TRUE(waitUntil([&] { return find(u"quarn_cashier_frame"_s) != nullptr; }));
                ScreenCheckOptions options;
                // The rail's handle lies over the rail's edge on purpose.
                if (QWidget* handle = find(u"quarn_nav_handle"_s))
                    options.skip.append(handle);
                // The first arg() fills both texts in one go and the second adds the width, as in
                // club_picker-pl-390.
                EXPECT_TRUE(screenshotLooksRight(&host->root, u"cashier_screen"_s,
                    u"%1-%2-%3"_s.arg(QString::fromLatin1(state.name), QString::fromLatin1(code))
                        .arg(size.width()),
                    options));
                screen->deleteLater();
                host.reset();
                scope.reset();
            }
        }
    }
}
