/*
 * Puts the navigation rail alone into a test window and checks which actions it offers, what they
 * do when clicked, and how names appear in its tooltips. A test first prepares the station, the
 * server's answers and the sources, then calls start(), and opens the rail last, because the
 * entries depend on all of these. The helpers reduce the rail to the names of its action entries,
 * so that a whole list can be compared, order included.
 */
#include "shell/nav/ShellNavRail.h"

#include "core/venue/VenueListStore.h"
#include "kit/theme/TextStyle.h"
#include "shell/ShellFixture.h"
#include "shell/nav/RailEntry.h"
#include "support/WaitUntil.h"

#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Only names listed here are seen by actions(). An action missing from this list is skipped
// without a failure, so a new one has to be added before the tests can notice it. The order in
// this list has no effect.
const QStringList allActions { u"quarn_nav_contact"_s, u"station_nav_lock"_s, u"station_nav_change"_s,
    u"station_nav_end"_s, u"quarn_nav_station_register"_s, u"quarn_nav_station_pin"_s,
    u"quarn_cashier_switch"_s, u"quarn_cashier_lock"_s, u"quarn_cashier_logout"_s };

struct ShellNavRailTest : ShellFixture {
    ShellNavRail* rail = nullptr;

    // Needs start() to have run, since it uses the host. The host's root is the rail's parent, so
    // after a reset of the host the rail must be opened again before rail is used.
    ShellNavRail* open(std::optional<VenueShellModel> model = std::nullopt)
    {
        rail = host->add(new ShellNavRail(NavRailMode::expanded, std::move(model), {}, &host->root));
        rail->setFixedWidth(232);
        host->show();
        return rail;
    }
    // The action entries shown, in order.
    QStringList actions() const
    {
        QStringList shown;
        // Tab entries are of the same class, which is why the names are filtered. The result
        // follows the order of the object tree, not the positions on the screen.
        for (RailEntry* entry : rail->findChildren<RailEntry*>())
            if (allActions.contains(entry->objectName()))
                shown << entry->objectName();
        return shown;
    }
    // Gives null when the rail has no such entry; tests use that to check that an action is not
    // offered.
    RailEntry* entry(const QString& key) const { return rail->findChild<RailEntry*>(key); }
    // The smallest model with a known venue: one tab, its label, and the id that the rail passes
    // on to its actions.
    static VenueShellModel venueModel(const QString& venueId)
    {
        VenueShellModel m;
        m.tabs = { VenueShellTab::pool };
        m.labels = { u"Cash desk"_s };
        m.selectedVenueId = venueId;
        m.venueName = u"Range"_s;
        return m;
    }
};

} // namespace

TEST_F(ShellNavRailTest, AStationOnShiftOffersItsOwnActionsOnly)
{
    makeStation(stationfx::personShift(u"p-1"_s));
    start();
    // Either state counts as being on shift, and the same actions are expected in both.
    ASSERT_TRUE(std::holds_alternative<StationUnlocked>(station()->state())
        || std::holds_alternative<StationLocked>(station()->state()));
    open();
    EXPECT_EQ(actions(),
        (QStringList {
            u"quarn_nav_contact"_s, u"station_nav_lock"_s, u"station_nav_change"_s, u"station_nav_end"_s }));
    auto* person = rail->findChild<QLabel*>(u"quarn_cashier_person"_s);
    ASSERT_TRUE(person);
    // One of these two pointers is null. The assertion above guarantees the other is set, so the
    // choice below never reads through a null pointer.
    const auto* unlocked = std::get_if<StationUnlocked>(&station()->state());
    const auto* locked = std::get_if<StationLocked>(&station()->state());
    EXPECT_EQ(person->text(), unlocked ? unlocked->shift.name : locked->shift.name);
    EXPECT_FALSE(person->text().isEmpty());
    // The design size is in pixels while the font holds points, hence the conversion.
    EXPECT_DOUBLE_EQ(person->font().pointSizeF(), kit::pointsForPixels(12.5));
    EXPECT_EQ(entry(u"station_nav_lock"_s)->text(), appLocalizationsOf(rail).lock());
}

TEST_F(ShellNavRailTest, ChangingThePersonEndsTheShiftWithoutAQuestionAndEndingAsksFirst)
{
    makeStation(stationfx::personShift(u"p-1"_s));
    server.onRpc(u"quarn_station_end"_s, stationfx::ok());
    start();
    station();
    open();

    // End shift: cancelling the question sends nothing.
    QTest::mouseClick(entry(u"station_nav_end"_s), Qt::LeftButton);
    // The click has already returned while the question is still open, so the test can go on and
    // answer it.
    QDialog* question = openDialog();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->objectName(), u"quarn_confirm_dialog"_s);
    QTest::mouseClick(question->findChild<QPushButton*>(u"quarn_confirm_cancel"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"quarn_station_end"_s)).isEmpty());

    // Nothing has been sent up to here, so the request awaited below belongs to this click. The
    // missing modal window shows that no question came first.
    QTest::mouseClick(entry(u"station_nav_change"_s), Qt::LeftButton);
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_TRUE(waitUntil(
        [&] { return !server.requestsTo(FakeBackend::rpcPath(u"quarn_station_end"_s)).isEmpty(); }));
}

// Registering a station needs one definite organisation and a known venue. A single club counts as
// chosen: with only org-a and no selection the entry appears, with org-a and org-b it appears once
// org-a is selected. The PIN entry needs neither, and the two cashier entries for switching and
// locking follow lockOffered.
TEST_F(ShellNavRailTest, TheSignedInUsersActionsFollowClubsRankAndCashierLock)
{
    server.onRpc(u"lodan_venue_list"_s,
        QJsonObject {
            { u"rank"_s, 3 }, { u"venues"_s, QJsonArray { QJsonObject { { u"venue_id"_s, u"v1"_s } } } } });
    struct Case {
        const char* name;
        QList<VenueOrganisation> clubs;
        std::optional<QString> selected;
        bool lockOffered;
        bool model;
        QStringList expected;
    };
    const VenueOrganisation a { u"org-a"_s, u"A"_s }, b { u"org-b"_s, u"B"_s };
    const Case cases[] = {
        { "one club, rank 3, venue known", { a }, std::nullopt, false, true,
            { u"quarn_nav_contact"_s, u"quarn_nav_station_register"_s, u"quarn_nav_station_pin"_s,
                u"quarn_cashier_logout"_s } },
        { "no venue known", { a }, std::nullopt, false, false,
            { u"quarn_nav_contact"_s, u"quarn_nav_station_pin"_s, u"quarn_cashier_logout"_s } },
        { "two clubs, none chosen", { a, b }, std::nullopt, false, true,
            { u"quarn_nav_contact"_s, u"quarn_nav_station_pin"_s, u"quarn_cashier_logout"_s } },
        { "two clubs, one chosen, lock offered", { a, b }, u"org-a"_s, true, true,
            { u"quarn_nav_contact"_s, u"quarn_nav_station_register"_s, u"quarn_nav_station_pin"_s,
                u"quarn_cashier_switch"_s, u"quarn_cashier_lock"_s, u"quarn_cashier_logout"_s } },
    };
    for (const Case& c : cases) {
        // Scope, host and sources all start anew, so that no club or lock offer is left over from
        // the case before.
        scope.reset();
        host.reset();
        sources = {};
        sources.clubs = [&c] { return ShellClubs { c.clubs, c.selected }; };
        sources.cashierLockOffered = [&c] { return c.lockOffered; };
        start();
        ASSERT_TRUE(std::holds_alternative<StationAbsent>(station()->state()));
        // The rank comes from the organisation's venue list.
        const auto venues = scope->read(venueListProvider);
        // Gives the list time to arrive before the rail is built, because the register entry
        // depends on the rank in it.
        waitUntil([&] { return std::holds_alternative<VenueList>(venues->state(u"org-a"_s)); });
        open(c.model ? std::optional(venueModel(u"v1"_s)) : std::nullopt);
        EXPECT_EQ(actions(), c.expected) << c.name;
        // Without their screens, the register and PIN entries are there but disabled.
        if (auto* pin = entry(u"quarn_nav_station_pin"_s))
            EXPECT_FALSE(pin->isEnabled()) << c.name;
    }
}

TEST_F(ShellNavRailTest, RankTwoNeverOffersRegistration)
{
    server.onRpc(u"lodan_venue_list"_s, QJsonObject { { u"rank"_s, 2 } });
    sources.clubs = [] { return ShellClubs { { VenueOrganisation { u"org-a"_s, u"A"_s } }, std::nullopt }; };
    // Stands for an available register screen; it does nothing because no click is expected to
    // reach it.
    sources.openStaffStationRegister = [](QWidget*, QString, QString) {};
    start();
    station();
    const auto venues = scope->read(venueListProvider);
    // The list must really be there: without it a missing entry would say nothing about rank 2.
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<VenueList>(venues->state(u"org-a"_s)); }));
    open(venueModel(u"v1"_s));
    EXPECT_FALSE(entry(u"quarn_nav_station_register"_s));
}

TEST_F(ShellNavRailTest, ContactOpensTheDialogForTheOrganisationAndVenueOfTheActions)
{
    sources.clubs = [] { return ShellClubs { { VenueOrganisation { u"org-a"_s, u"A"_s } }, std::nullopt }; };
    start();
    station();
    open(venueModel(u"v1"_s));
    // No club is selected, so the only one is taken as the organisation; the venue is the model's
    // selected one.
    EXPECT_EQ(rail->actionOrgId(), u"org-a"_s);
    EXPECT_EQ(rail->actionVenueId(), u"v1"_s);
    QTest::mouseClick(entry(u"quarn_nav_contact"_s), Qt::LeftButton);
    QDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), u"quarn_contact_dialog"_s);
    // The step that opened the dialog deletes it once it has closed: the test ends after that step.
    const QPointer<QDialog> shown(dialog);
    dialog->reject();
    EXPECT_TRUE(waitUntil([&] { return shown.isNull(); }));
}

namespace {

// What a tooltip shows of its text: Qt reads it as markup when it looks like markup.
QString shownToolTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    // Markup is rendered and only its visible text is kept. An unescaped <b>Zorar</b> would come
    // back as Zorar and fail the comparison, while an escaped one comes back with its tags.
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace

// Names from the server (the venue, the person on shift, a tab's label) show in the rail's tooltips as
// they were typed: neither bold nor an image read from the computer's files.
TEST_F(ShellNavRailTest, TooltipsShowNamesFromTheServerAsTyped)
{
    const QString markup = u"<b>Zorar</b><img src=\"file:///etc/hostname\">"_s;
    QJsonObject shift = stationfx::personShift(u"p-1"_s);
    // Only the first name is replaced, before the station is made from it; the surname expected
    // below comes from the fixture's shift.
    shift.insert(u"first_name"_s, u"<i>Anna</i>"_s);
    makeStation(shift);
    start();
    station();
    VenueShellModel model = venueModel(u"v1"_s);
    model.venueName = markup;
    model.labels = { markup };
    // Passes a copy, because the same model is moved into the collapsed rail further down.
    open(model);
    auto* venue = rail->findChild<QLabel*>(u"quarn_cashier_venue_name"_s);
    ASSERT_TRUE(venue);
    EXPECT_EQ(shownToolTip(venue->toolTip()), markup);
    auto* person = rail->findChild<QLabel*>(u"quarn_cashier_person"_s);
    ASSERT_TRUE(person);
    EXPECT_EQ(shownToolTip(person->toolTip()), u"Nowak <i>Anna</i>"_s);

    // A tab shows its label as a tooltip only when collapsed, so a second rail is needed. It is
    // searched directly, as rail still points to the expanded one.
    auto* collapsed = host->add(new ShellNavRail(NavRailMode::collapsed, std::move(model), {}, &host->root));
    auto* tab = collapsed->findChild<RailEntry*>(u"venue-tab-pool"_s);
    ASSERT_TRUE(tab);
    EXPECT_EQ(shownToolTip(tab->toolTip()), markup);
}
