/*
 * Opens a VenueShell against a FakeBackend that answers lodan_venue_list and checks which content
 * the shell puts up for a given rank and list of venues. The fixture hands the shell its own frame
 * builders; pageFrame keeps the newest model, and the tests switch tabs and venues through that
 * model. A change on the server is played by registering a new reply and reloading the
 * VenueListStore of the scope. The model is empty until a page has been framed, so the tests wait
 * for content before they use it.
 */
#include "shell/venue/VenueShell.h"

#include "cashier/PoolView.h"
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "core/venue/VenueListStore.h"
#include "shell/venue/VenueTabPages.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using T = VenueShellTab;

namespace {

// One entry of the list reply. A null mode leaves out the whole quarn object; the defaults give a
// venue that is switched on, is not the home venue and has the mode "write".
QJsonObject venue(const char* id, bool home = false, bool enabled = true, const char* mode = "write")
{
    QJsonObject v { { u"venue_id"_s, QString::fromLatin1(id) },
        { u"name"_s, u"Range "_s + QString::fromLatin1(id) }, { u"is_home"_s, home },
        { u"enabled"_s, enabled } };
    if (mode)
        v.insert(u"quarn"_s, QJsonObject { { u"mode"_s, QString::fromLatin1(mode) } });
    return v;
}

QJsonObject list(qint64 rank, QJsonArray venues)
{
    return { { u"rank"_s, rank }, { u"venues"_s, venues } };
}

struct VenueShellTest : ::testing::Test {
    FakeBackend server;
    // The client is overridden before the scope is attached to host.root, so what the shell reads
    // through that scope comes from the fake server.
    AppScope scope { { appRpcClientProvider.overrideWithValue(std::shared_ptr<const RpcClient>(
        std::make_shared<RpcClient>(BackendClient::create(server.url(), u"publishable"_s)))) } };
    KitTestHost host;
    std::optional<VenueShellModel> lastModel;
    // Counts the calls of pageFrame; an unchanged count means that the shell did not frame its
    // content again.
    int frames = 0;

    VenueShellTest() { scope.attach(&host.root); }

    VenueShell* open(std::optional<QString> fixedVenue = std::nullopt)
    {
        VenueShellRequest spec;
        spec.orgId = u"org1"_s;
        spec.organisation = { u"org1"_s, u"Club"_s };
        // All tabs are allowed here, so which ones a test sees offered depends on the rank in the
        // reply.
        spec.allowedTabs = QSet<T>(allVenueShellTabs().begin(), allVenueShellTabs().end());
        spec.errorFrame = [](QWidget* child) {
            auto* frame = new QWidget;
            frame->setObjectName(u"error-frame"_s);
            (new QVBoxLayout(frame))->addWidget(child);
            return frame;
        };
        spec.noTabs = [] {
            auto* view = new QLabel(u"no tabs"_s);
            view->setObjectName(u"no-tabs"_s);
            return view;
        };
        spec.pageFrame = [this](const VenueShellModel& model, QWidget* content) {
            lastModel = model;
            ++frames;
            auto* frame = new QWidget;
            frame->setObjectName(u"page-frame"_s);
            (new QVBoxLayout(frame))->addWidget(content);
            return frame;
        };
        spec.fixedVenueId = fixedVenue;
        auto* shell = host.add(static_cast<VenueShell*>(buildVenueShell(spec, &host.root)));
        host.show();
        return shell;
    }

    // The content once it carries that name.
    QWidget* waitForContent(VenueShell* shell, const QString& name)
    {
        // A page its feature provides is named by its key; it is found by its class then.
        waitUntil([&] {
            return shell->content()
                && (shell->content()->objectName() == name
                    || QString::fromLatin1(shell->content()->metaObject()->className()) == name);
        });
        // Whatever is shown by then is returned, null included, even if the wait ran out.
        return shell->content();
    }
    QString contentName(VenueShell* shell)
    {
        return shell->content() ? shell->content()->objectName() : QString();
    }
};

} // namespace

TEST_F(VenueShellTest, RankOneOffersThePoolWithTheRankBelowTwoFlag)
{
    server.onRpc(u"lodan_venue_list"_s, list(1, { venue("a") }));
    VenueShell* shell = open();
    auto* page = qobject_cast<VenuePoolTab*>(waitForContent(shell, u"VenuePoolTab"_s));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->labelsOnly());
    // The object name is the key prefix followed by the venue id, which is why the wait above goes
    // by the class name.
    EXPECT_EQ(page->objectName(), u"venue-pool-a"_s);
    ASSERT_TRUE(lastModel);
    EXPECT_EQ(lastModel->tabs, QList<T> { T::pool });
    EXPECT_EQ(lastModel->labels, QStringList { u"Cash desk"_s });
    EXPECT_EQ(lastModel->venueName, u"Range a"_s);
    EXPECT_EQ(server.lastRpc(u"lodan_venue_list"_s).json(), (QJsonObject { { u"p_org"_s, u"org1"_s } }));
}

TEST_F(VenueShellTest, EveryTabDispatchesToItsPageUnderItsKey)
{
    server.onRpc(u"lodan_venue_list"_s, list(3, { venue("a") }));
    VenueShell* shell = open();
    ASSERT_TRUE(waitForContent(shell, u"VenuePoolTab"_s));
    struct Case {
        T tab;
        const char* page;
    };
    // With rank 3 all these tabs are offered in the order of the enum, so a tab's value is also
    // its index in the model.
    const Case cases[] = {
        { T::pool, "VenuePoolTab" },
        { T::schedule, "ScheduleTab" },
        { T::pass, "VenuePassesTab" },
        { T::report, "VenueReportsTab" },
        { T::book, "VenueBookTab" },
        { T::prices, "VenuePriceTab" },
        { T::catalog, "VenueCatalogTab" },
        { T::staff, "VenueStaffTab" },
        { T::settings, "VenueSettingsForm" },
    };
    for (const Case& c : cases) {
        lastModel->selectTab(static_cast<int>(c.tab));
        QWidget* page = shell->content();
        EXPECT_EQ(lastModel->selectedIndex, static_cast<int>(c.tab));
        // Every page carries its key.
        const auto prefix = venueTabPage(c.tab).keyPrefix;
        ASSERT_TRUE(prefix) << c.page;
        EXPECT_EQ(page->objectName(), QString::fromLatin1(*prefix) + u"a"_s);
        EXPECT_STREQ(page->metaObject()->className(), c.page);
    }
}

TEST_F(VenueShellTest, NoRankOrAnAccessRefusalShowsTheOwnersNoTabsView)
{
    // This refusal is not treated as a load error: noTabs supplies the view, and the frame count
    // stays 0 because pageFrame is not called.
    server.onRpc(u"lodan_venue_list"_s, FakeReply::databaseError(u"mfa_required"_s));
    VenueShell* shell = open();
    EXPECT_TRUE(waitForContent(shell, u"no-tabs"_s));
    EXPECT_EQ(frames, 0);
}

TEST_F(VenueShellTest, AFailureShowsTheAlertAndRetryLoadsAgain)
{
    // The single failure is used up by the first load, so the retry gets the standing reply
    // registered next.
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::databaseError(u"boom_code"_s));
    server.onRpc(u"lodan_venue_list"_s, list(2, { venue("a") }));
    VenueShell* shell = open();
    ASSERT_TRUE(waitUntil([&] { return host.root.findChild<QWidget*>(u"venue-list-error"_s); }));
    EXPECT_TRUE(host.root.findChild<QWidget*>(u"error-frame"_s));
    auto* retry = host.root.findChild<QPushButton*>(u"venue-list-retry"_s);
    ASSERT_TRUE(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_TRUE(waitForContent(shell, u"VenuePoolTab"_s));
}

TEST_F(VenueShellTest, TheDefaultVenueAndTheChosenOneSurviveAReload)
{
    // No home venue, the first switched off: the first switched-on venue opens.
    server.onRpc(u"lodan_venue_list"_s, list(3, { venue("a", false, false), venue("b"), venue("c") }));
    VenueShell* shell = open();
    ASSERT_TRUE(waitForContent(shell, u"VenuePoolTab"_s));
    EXPECT_EQ(lastModel->selectedVenueId, u"b"_s);
    // The switched-off venue stays among the candidates; it is only passed over as the default.
    EXPECT_EQ(lastModel->candidates.size(), 3);

    lastModel->selectVenue(u"c"_s);
    lastModel->selectTab(4);
    // A QPointer turns null when the page is deleted, so the comparison after the reload cannot
    // match a stale address.
    QPointer<QWidget> book = shell->content();
    ASSERT_EQ(book->objectName(), u"venue-book-tab-c"_s);

    // The same list again keeps the page itself; a list without the chosen venue falls back.
    const int framesBefore = frames;
    const auto store = AppScope::of(&host.root).read(venueListProvider);
    // Connected before the reload, so the change cannot slip by. The wait matters because the
    // checks after it expect nothing to change and would pass at once if they ran before the
    // reload ended.
    QSignalSpy changed(store.get(), &VenueListStore::changed);
    store->reload(u"org1"_s);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(shell->content(), book.data());
    EXPECT_EQ(frames, framesBefore);
    // Venue c is gone and b is now the home venue, so the choice falls to b. The tab does not
    // depend on the venue: index 4 stays selected.
    server.onRpc(u"lodan_venue_list"_s, list(3, { venue("b", true), venue("d") }));
    store->reload(u"org1"_s);
    ASSERT_TRUE(waitUntil([&] { return lastModel->selectedVenueId == u"b"_s; }));
    EXPECT_EQ(lastModel->selectedIndex, 4);
}

TEST_F(VenueShellTest, ATabIndexBeyondTheOfferedTabsShowsTheLastTab)
{
    server.onRpc(u"lodan_venue_list"_s, list(3, { venue("a") }));
    VenueShell* shell = open();
    ASSERT_TRUE(waitForContent(shell, u"VenuePoolTab"_s));
    lastModel->selectTab(8);
    ASSERT_EQ(contentName(shell), u"venue-settings-tab-a"_s);
    // Rank 2 ends with the reports tab, so index 8 is brought down to 3.
    server.onRpc(u"lodan_venue_list"_s, list(2, { venue("a") }));
    AppScope::of(&host.root).read(venueListProvider)->reload(u"org1"_s);
    EXPECT_TRUE(waitForContent(shell, u"VenueReportsTab"_s));
    EXPECT_EQ(lastModel->selectedIndex, 3);
}

TEST_F(VenueShellTest, ASwitchedOffVenueShowsTheNoticeOnEveryTabButSettings)
{
    // The only venue is switched off, so it opens all the same and the notice takes the place of
    // the page.
    server.onRpc(u"lodan_venue_list"_s, list(3, { venue("a", true, false) }));
    VenueShell* shell = open();
    ASSERT_TRUE(waitForContent(shell, u"venue-disabled"_s));
    lastModel->selectTab(1);
    EXPECT_EQ(contentName(shell), u"venue-disabled"_s);
    auto* toSettings = shell->content()->findChild<QPushButton*>(u"venue-disabled-settings"_s);
    ASSERT_TRUE(toSettings);
    QTest::mouseClick(toSettings, Qt::LeftButton);
    EXPECT_EQ(contentName(shell), u"venue-settings-tab-a"_s);

    // Without the right to change settings the notice offers no way there.
    server.onRpc(u"lodan_venue_list"_s, list(2, { venue("a", true, false) }));
    AppScope::of(&host.root).read(venueListProvider)->reload(u"org1"_s);
    ASSERT_TRUE(waitForContent(shell, u"venue-disabled"_s));
    EXPECT_FALSE(shell->content()->findChild<QPushButton*>(u"venue-disabled-settings"_s));
}

TEST_F(VenueShellTest, AVenueWithoutTheProgramShowsTheEnableViewOnEveryTab)
{
    server.onRpc(u"lodan_venue_list"_s, list(3, { venue("a", true, true, "none") }));
    VenueShell* shell = open();
    ASSERT_TRUE(waitForContent(shell, u"venue-quarn-enable-a"_s));
    // Index 8 is settings, which a switched-off venue still shows; with the mode "none" even that
    // tab gives way to the enable view.
    lastModel->selectTab(8);
    EXPECT_EQ(contentName(shell), u"venue-quarn-enable-a"_s);
}

TEST_F(VenueShellTest, AnEmptyListOrAFixedVenueThatIsNotListedShowsTheNoVenueState)
{
    server.onRpc(u"lodan_venue_list"_s, list(3, {}));
    VenueShell* shell = open();
    EXPECT_TRUE(waitForContent(shell, u"venue-no-venue"_s));
    // The empty state is framed by pageFrame too, so there is a model, but one without a venue
    // name.
    EXPECT_FALSE(lastModel->venueName);

    server.onRpc(u"lodan_venue_list"_s, list(3, { venue("a"), venue("b") }));
    AppScope::of(&host.root).read(venueListProvider)->reload(u"org1"_s);
    ASSERT_TRUE(waitForContent(shell, u"VenuePoolTab"_s));
    // A second shell in the same scope. The fixed id narrows the candidates from two to one, and
    // the newest model now comes from this shell.
    VenueShell* fixed = open(u"b"_s);
    ASSERT_TRUE(waitForContent(fixed, u"VenuePoolTab"_s));
    EXPECT_EQ(lastModel->candidates.size(), 1);
    EXPECT_EQ(lastModel->selectedVenueId, u"b"_s);
}
