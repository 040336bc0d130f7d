/*
 * Shows the axis list and its visit page in a test host, drives them with clicks, typed text,
 * drags and keys, and checks the widgets by their object names. open() starts the fixture's
 * controller and hands it to the view through a scope override, so the server's answers and any
 * stored queue have to be set before it. Tests act through the widgets or directly on the
 * controller, then compare what is displayed with the controller's state, the stored queue and the
 * requests. Much of the screen changes only when the event loop runs, hence the many waits between
 * an action and its check.
 */
#include "core/scope/AppScope.h"
#include "kiosk/AxisFixture.h"
#include "kiosk/AxisProviders.h"
#include "kiosk/AxisWidgets.h"
#include "kiosk/QuarnAxisView.h"
#include "kiosk/ShotOwnerKeys.h"
#include "kit/kiosk/QuarnBrand.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "kit/kiosk/ZelmorSelectField.h"
#include "kit/picker/PickerListModel.h"
#include "kit/picker/PickerListView.h"
#include "kit/picker/ZelmorPickerSheet.h"
#include "l10n/LocalizationScope.h"
#include "support/KitTestHost.h"
#include "support/ScreenChecks.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>

#include <algorithm>

namespace {

using namespace axisfx;

// Builds on visitJson() and replaces the name. The two section fields are added together or not at
// all, so a visit without a section carries neither.
QJsonObject namedVisit(const QString& id, const QString& first, const QString& last, const QString& lane,
    QJsonArray shots = {}, const QString& section = {})
{
    QJsonObject visit = visitJson(id, lane, shots);
    visit.insert(u"first_name"_s, first);
    visit.insert(u"last_name"_s, last);
    if (!section.isEmpty()) {
        visit.insert(u"section_name"_s, section);
        visit.insert(u"section_verified"_s, true);
    }
    return visit;
}

// The view is a child of the host's root widget and is not owned here. The scope is declared after
// the host, so it is destroyed first, while the root it is attached to still exists.
struct AxisScreensTest : AxisFixture {
    std::unique_ptr<KitTestHost> host;
    std::unique_ptr<AppScope> scope;
    QuarnAxisView* view = nullptr;

    // The scope is attached to the root before the view is created under it, so the view gets this
    // fixture's controller. English is the default because several tests compare literal English
    // texts.
    void open(const QLocale& locale = QLocale(QLocale::English), QSize size = { 600, 900 })
    {
        start();
        host = std::make_unique<KitTestHost>(
            kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), size);
        host->scope->setLocale(locale);
        scope = std::make_unique<AppScope>(
            std::vector<ProviderOverride> { quarnAxisProvider.overrideWithValue(controller) });
        scope->attach(&host->root);
        view = host->add(new QuarnAxisView(&host->root));
        host->show();
    }
    // The shown widget with the key; a replaced one stays, hidden, until the event loop deletes it.
    template<class W = QWidget> static W* shown(QWidget* root, const QString& key)
    {
        // isVisibleTo() asks whether the widget is hidden anywhere between itself and the root. A
        // tile that is merely scrolled out of sight still counts as shown.
        for (W* widget : root->findChildren<W*>(key)) {
            if (widget->isVisibleTo(root))
                return widget;
        }
        return nullptr;
    }
    template<class W = QWidget> W* find(const QString& key) const { return shown<W>(&host->root, key); }
    // The visit page is a window of its own, so it is looked for among the top-level widgets. A
    // closed page that has not been deleted yet is invisible and is passed over.
    QWidget* page() const
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == u"quarn_axis_visit_dialog"_s && top->isVisible())
                return top;
        }
        return nullptr;
    }
    // Null both when no page is open and when the page lacks the widget, so it can be polled while
    // the page is still opening.
    template<class W = QWidget> W* onPage(const QString& key) const
    {
        return page() ? shown<W>(page(), key) : nullptr;
    }
    // Joins the tile's label texts into one string for contains() checks and for failure output.
    // Without a tile the result is empty.
    QString tileText(const QString& visitId) const
    {
        QStringList texts;
        if (auto* tile = find(u"quarn_axis_visit_"_s + visitId)) {
            for (QLabel* label : tile->findChildren<QLabel*>())
                texts << label->text();
        }
        return texts.join(u" | "_s);
    }
};

} // namespace

TEST_F(AxisScreensTest, ListFiltersBySearchAndMyLaneAndCountsUnsentEntries)
{
    serveLanes({ namedVisit(u"v1"_s, u"Łucja"_s, u"Żak"_s, u"l1"_s, totals({ { u"a1"_s, 3 } }), u"Bractwo"_s),
        namedVisit(u"v2"_s, u"Jan"_s, u"Nowak"_s, u"l2"_s) });
    // Nothing gets through, so the entry added below stays unsent and its mark stays visible.
    server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());
    open();

    ASSERT_NE(find(u"quarn_axis_visit_v1"_s), nullptr);
    ASSERT_NE(find(u"quarn_axis_visit_v2"_s), nullptr);
    EXPECT_TRUE(tileText(u"v1"_s).contains(u"Shots: 3"_s)) << tileText(u"v1"_s).toStdString();
    EXPECT_NE(find(u"quarn_axis_visit_v1"_s)->findChild<QWidget*>(u"quarn_section_pill"_s), nullptr);
    EXPECT_EQ(find(u"quarn_axis_visit_v2"_s)->findChild<QWidget*>(u"quarn_section_pill"_s), nullptr);
    EXPECT_EQ(find(u"quarn_axis_status"_s), nullptr);

    // Typed without diacritics and in other letter case.
    find<QLineEdit>(u"quarn_axis_search"_s)->setText(u"zA"_s);
    // "zA" is compared as "za", which is found in "Żak" once that is folded to "zak", and nowhere
    // in "Jan Nowak".
    EXPECT_TRUE(find(u"quarn_axis_visit_v1"_s)->isVisible());
    EXPECT_EQ(find(u"quarn_axis_visit_v2"_s), nullptr);
    find<QLineEdit>(u"quarn_axis_search"_s)->setText(u"xyz"_s);
    EXPECT_TRUE(find<QLabel>(u"quarn_axis_empty"_s)->isVisible());
    EXPECT_EQ(find<QLabel>(u"quarn_axis_empty"_s)->text(), u"Nobody matches the search."_s);
    // Both tiles have to be back in the list before the next steps look for them.
    find<QLineEdit>(u"quarn_axis_search"_s)->clear();

    // A tap shows at once, before any answer: the count and the status line include the entry.
    QWidget* before = find(u"quarn_axis_visit_v2"_s);
    ASSERT_TRUE(runTask(controller->addShotEntry(u"v1"_s, u"a1"_s, -5)));
    // The server's 3 and the unsent -5 make -2, and the tile shows 0 instead of a negative count.
    EXPECT_TRUE(tileText(u"v1"_s).contains(u"Shots: 0"_s)) << tileText(u"v1"_s).toStdString();
    EXPECT_NE(find(u"quarn_axis_visit_v1"_s)->findChild<QWidget*>(u"quarn_pending_mark"_s), nullptr);
    ASSERT_NE(find(u"quarn_axis_status"_s), nullptr);
    // The unchanged tile is the same widget.
    EXPECT_EQ(find(u"quarn_axis_visit_v2"_s), before);

    // My lane: the first tap chooses it, then the list narrows to it.
    controller->setMyLane(u"l2"_s);
    // The lane was already chosen through the controller, so this click switches the filter on
    // instead of asking for a lane.
    QTest::mouseClick(find(u"quarn_axis_my_lane"_s), Qt::LeftButton);
    // A lane the catalogue does not know still filters, under the choose-your-lane prompt.
    EXPECT_EQ(find<QPushButton>(u"quarn_axis_my_lane"_s)->text(), u"Choose your lane"_s);
    EXPECT_TRUE(find<QPushButton>(u"quarn_axis_my_lane"_s)->isChecked());
    EXPECT_EQ(find(u"quarn_axis_visit_v1"_s), nullptr);
    EXPECT_NE(find(u"quarn_axis_visit_v2"_s), nullptr);
}

TEST_F(AxisScreensTest, VisitPageCountsQuickAddsAndTakesThemBack)
{
    serveLanes({ namedVisit(u"v1"_s, u"Anna"_s, u"Lis"_s, u"l1"_s, totals({ { u"a1"_s, 3 } })) });
    // Entries stay in ownEntries because they are never delivered, which lets the checks below
    // read them by index.
    server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());
    open();

    QTest::mouseClick(find(u"quarn_axis_visit_v1"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return onPage(u"quarn_ammo_a1"_s) != nullptr; }));
    EXPECT_EQ(onPage<QLabel>(u"quarn_client_name"_s)->text(), u"Anna Lis"_s);
    // Without a recent list the rows follow the catalogue.
    auto* plus50 = onPage<QPushButton>(u"quarn_ammo_a1_plus50"_s);
    ASSERT_NE(plus50, nullptr);
    QTest::mouseClick(plus50, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return onPage(u"quarn_undo_bar"_s) != nullptr; }));
    EXPECT_EQ(onPage<QLabel>(u"quarn_undo_text"_s)->text(), u"Added 50"_s);
    // The value includes the unsent entry: 3 from the server and 50 just added.
    EXPECT_EQ(onPage(u"quarn_ammo_a1"_s)->findChild<QLabel*>(u"quarn_stepper_value"_s)->text(), u"53"_s);

    QTest::mouseClick(onPage<QPushButton>(u"quarn_undo"_s), Qt::LeftButton);
    // Undo does not remove the first entry, it queues a second one with the opposite sign. The
    // list therefore grows to two, and the value is 3 + 50 - 50 = 3.
    ASSERT_TRUE(waitUntil([&] { return controller->state().ownEntries.size() == 2; }));
    EXPECT_EQ(controller->state().ownEntries[1].delta, -50);
    EXPECT_EQ(onPage(u"quarn_undo_bar"_s), nullptr);
    EXPECT_EQ(onPage(u"quarn_ammo_a1"_s)->findChild<QLabel*>(u"quarn_stepper_value"_s)->text(), u"3"_s);
    // The minus area is off at zero and the plus one always on.
    auto* a2 = onPage(u"quarn_ammo_a2"_s);
    // a2 has no shots yet, so there is nothing to take away.
    EXPECT_FALSE(a2->findChild<QPushButton*>(u"quarn_stepper_minus"_s)->isEnabled());
    QTest::mouseClick(a2->findChild<QPushButton*>(u"quarn_stepper_plus"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return controller->state().ownEntries.size() == 3; }));
    EXPECT_EQ(controller->state().ownEntries[2].delta, 1);
    // The type used last comes first from the next build on.
    EXPECT_EQ(controller->state().recentAmmo.value(0), u"a2"_s);
    QTest::mouseClick(onPage(u"quarn_axis_visit_back"_s), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return page() == nullptr; }));
}

TEST_F(AxisScreensTest, ForeignEntriesAreKeptForTheirOwnerOrDiscardedAfterConfirming)
{
    // Two other owners with the pass's own entry between them, so a discard that went by position
    // and not by owner would show in the ids that are left.
    storeQueue({ shotEntry(u"p1"_s, u"v1"_s, u"a1"_s, 2, u"a:act-7|ven-1"_s),
        shotEntry(u"mine"_s, u"v1"_s, u"a1"_s, 1),
        shotEntry(u"q1"_s, u"v1"_s, u"a1"_s, 4, u"a:act-8|ven-1"_s) });
    store = makeStore();
    serveLanes();
    // The pass's own entry cannot be delivered, so the sizes checked below change only through a
    // discard.
    server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());
    open();
    // The card's object name ends with the owner key, which gives each owner one card to look up.
    QWidget* first = find(u"quarn_foreign_a:act-7|ven-1"_s);
    QWidget* second = find(u"quarn_foreign_a:act-8|ven-1"_s);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // Keep hides the card and writes nothing.
    QTest::mouseClick(first->findChild<QPushButton*>(u"quarn_foreign_keep"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return find(u"quarn_foreign_a:act-7|ven-1"_s) == nullptr; }));
    EXPECT_EQ(storedQueue().size(), 3);

    // Discard, cancelled, changes nothing; confirmed, it takes exactly that person's entries.
    auto discard = [&](bool confirm) {
        QTest::mouseClick(
            find(u"quarn_foreign_a:act-8|ven-1"_s)->findChild<QPushButton*>(u"quarn_foreign_discard"_s),
            Qt::LeftButton);
        QDialog* dialog = openDialog();
        // An ASSERT inside a lambda only leaves the lambda. The test itself goes on, and the
        // checks after the call have to notice the failure.
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(
            dialog->findChild<QPushButton*>(confirm ? u"quarn-confirm-ok"_s : u"quarn-confirm-cancel"_s),
            Qt::LeftButton);
    };
    discard(false);
    // The dialog has to be gone before the next click, because a modal window blocks input to the
    // view behind it.
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(storedQueue().size(), 3);
    discard(true);
    ASSERT_TRUE(waitUntil([&] { return storedQueue().size() == 2; }));
    // "p1" is still stored although its card was hidden by Keep.
    EXPECT_EQ(idsOf(storedQueue()), (QStringList { u"p1"_s, u"mine"_s }));
    EXPECT_TRUE(waitUntil([&] { return find(u"quarn_foreign_a:act-8|ven-1"_s) == nullptr; }));
}

TEST_F(AxisScreensTest, StatusLineSaysOfflineWaitingAndStuckInThatOrder)
{
    serveLanes();
    open();
    // The expected texts come from the same localization as the line itself, so the cases test
    // choice and order, not wording.
    const AppLocalizations& t = appLocalizationsOf(&host->root);
    // Makes count entries of which the first stuck ones have reached the limit: entries(3, 1)
    // gives one with kStuckAttempts and two with a single attempt.
    const auto entries = [](int count, int stuck) {
        QList<QuarnShotEntry> list;
        for (int i = 0; i < count; ++i) {
            QuarnShotEntry entry = shotEntry(u"e%1"_s.arg(i), u"v1"_s, u"a1"_s, 1);
            entry.attempts = i < stuck ? kStuckAttempts : 1;
            list << entry;
        }
        return list;
    };
    struct Case {
        bool offline;
        int own, stuck;
        QStringList texts; // empty: the line takes no space
    };
    // Stuck entries are counted among the waiting ones too. With three entries of which one is
    // stuck, the line says three waiting and one stuck, not two and one.
    const Case cases[] = {
        { false, 0, 0, {} },
        { false, 3, 0, { t.waitingToBeSent(3) } },
        { true, 0, 0, { t.noConnectionEntriesStayOnThis() } },
        { true, 3, 0, { t.noConnectionEntriesStayOnThis(), t.waitingToBeSent(3) } },
        { false, 3, 1, { t.waitingToBeSent(3), t.entriesThatDoNotReachThe(1) } },
        { true, 2, 2,
            { t.noConnectionEntriesStayOnThis(), t.waitingToBeSent(2), t.entriesThatDoNotReachThe(2) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offline << " " << c.own << " " << c.stuck);
        QuarnAxisState state;
        state.offline = c.offline;
        state.ownEntries = entries(c.own, c.stuck);
        // The line gets the root as its parent but is owned here. A QWidget leaves its parent when
        // deleted, so the root does not delete it a second time.
        std::unique_ptr<QWidget> line(buildAxisStatusLine(state, &host->root));
        if (c.texts.isEmpty()) {
            // Null is the expected result when there is nothing to say; continue keeps the cast
            // below from being tried on it.
            EXPECT_EQ(line, nullptr);
            continue;
        }
        auto* notice = qobject_cast<kit::ZelmorNotice*>(line.get());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->objectName(), u"quarn_axis_status"_s);
        EXPECT_EQ(notice->texts(), c.texts);
    }
}

TEST_F(AxisScreensTest, TheListBuildsItsTilesAsItIsScrolledAndARefreshKeepsThem)
{
    QJsonArray visits;
    // Far more visits than fit in a window 900 high, so a list that built all its tiles at once
    // would be noticed.
    for (int i = 0; i < 60; ++i)
        visits.append(namedVisit(u"v%1"_s.arg(i), u"Anna"_s, u"Lis%1"_s.arg(i), u"l1"_s));
    serveLanes(visits);
    open(QLocale(QLocale::English), { 600, 900 });
    drainEvents();
    // Counts the tiles that exist, whether or not they are scrolled into sight.
    const auto built = [&] { return int(host->root.findChildren<QuarnAxisVisitTile*>().size()); };
    EXPECT_NE(find(u"quarn_axis_visit_v0"_s), nullptr);
    EXPECT_LT(built(), 60) << "only the first screens are built";
    EXPECT_EQ(find(u"quarn_axis_visit_v59"_s), nullptr);

    // Scrolling to the end builds the rest, in the server's order.
    QScrollBar* bar = find<QScrollArea>(u"quarn_axis_list"_s)->verticalScrollBar();
    // Building more tiles can make the list longer and raise the maximum, so a single jump may
    // stop short of the end. The condition therefore scrolls again on each poll until the last
    // tile exists.
    ASSERT_TRUE(waitUntil([&] {
        bar->setValue(bar->maximum());
        return find(u"quarn_axis_visit_v59"_s) != nullptr;
    }));
    drainEvents();
    EXPECT_GT(find(u"quarn_axis_visit_v59"_s)->y(), find(u"quarn_axis_visit_v58"_s)->y());

    // A refresh keeps what was built and where the list stands.
    QWidget* last = find(u"quarn_axis_visit_v59"_s);
    const int at = bar->value();
    runTask(controller->refreshAxis());
    drainEvents();
    EXPECT_EQ(find(u"quarn_axis_visit_v59"_s), last);
    EXPECT_EQ(bar->value(), at);
}

TEST_F(AxisScreensTest, AVisitThatLeavesTheListTurnsItsPageIntoTheGoneViewAndBack)
{
    serveLanes({ namedVisit(u"v1"_s, u"Anna"_s, u"Lis"_s, u"l1"_s),
        namedVisit(u"v2"_s, u"Jan"_s, u"Nowak"_s, u"l1"_s) });
    open();
    QTest::mouseClick(find(u"quarn_axis_visit_v1"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return onPage(u"quarn_client_leaves"_s) != nullptr; }));

    // The pool now lists only v2, so the refresh takes v1 away while its page is open.
    server.onRpc(u"quarn_pool"_s,
        ok({ { u"visits"_s, QJsonArray { namedVisit(u"v2"_s, u"Jan"_s, u"Nowak"_s, u"l1"_s) } } }));
    runTask(controller->refreshAxis());
    ASSERT_TRUE(waitUntil([&] { return onPage(u"quarn_axis_visit_gone"_s) != nullptr; }));
    EXPECT_EQ(onPage<QLabel>(u"quarn_axis_visit_gone"_s)->text(),
        appLocalizationsOf(&host->root).thisClientIsNoLongerOn());
    // Client details and ammo rows all have to go, so nobody can add shots to a visit that is no
    // longer listed.
    for (const char* gone :
        { "quarn_client_name", "quarn_client_lane", "quarn_client_leaves", "quarn_ammo_a1" })
        EXPECT_EQ(onPage(QString::fromLatin1(gone)), nullptr) << gone;

    // Listed again, the page is whole again; gone once more, its back button still leaves.
    serveLanes({ namedVisit(u"v1"_s, u"Anna"_s, u"Lis"_s, u"l1"_s) });
    // The page was never closed, so the same open page has to recover from the refreshed list
    // alone.
    runTask(controller->refreshAxis());
    ASSERT_TRUE(waitUntil([&] { return onPage(u"quarn_client_leaves"_s) != nullptr; }));
    EXPECT_EQ(onPage(u"quarn_axis_visit_gone"_s), nullptr);
    server.onRpc(u"quarn_pool"_s, ok({ { u"visits"_s, QJsonArray {} } }));
    runTask(controller->refreshAxis());
    ASSERT_TRUE(waitUntil([&] { return onPage(u"quarn_axis_visit_gone"_s) != nullptr; }));
    QTest::mouseClick(onPage(u"quarn_axis_visit_back"_s), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return page() == nullptr; }));
}

TEST_F(AxisScreensTest, TheLaneFieldMovesTheVisitToNoLaneOrALaneOnceTheServerAccepts)
{
    serveLanes({ namedVisit(u"v1"_s, u"Anna"_s, u"Lis"_s, u"l1"_s) });
    open();
    QTest::mouseClick(find(u"quarn_axis_visit_v1"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return onPage(u"quarn_client_lane"_s) != nullptr; }));
    const QString noLane = appLocalizationsOf(&host->root).noLane();

    // Opens the lane picker, waits for its sheet and clicks the row with the given value. A null
    // string picks the row for no lane.
    const auto choose = [&](const QString& value) {
        QTest::mouseClick(onPage(u"quarn_client_lane"_s), Qt::LeftButton);
        kit::ZelmorPickerSheet* sheet = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            auto* dialog = QApplication::activeModalWidget();
            sheet = dialog ? dialog->findChild<kit::ZelmorPickerSheet*>() : nullptr;
            return sheet != nullptr;
        }));
        // The click below aims at a position on the screen, so the sheet's pending layout has to
        // be done before the row's rectangle is read.
        drainEvents();
        const int row = sheet->model()->rowOfValue(value);
        // A value the model does not hold gives a negative row, for which there would be no
        // rectangle to click.
        ASSERT_GE(row, 0);
        const QRect rect = sheet->list()->visualRect(sheet->model()->index(row));
        // visualRect() is in the coordinates of the viewport, so the click goes there and not to
        // the list widget around it.
        QTest::mouseClick(sheet->list()->viewport(), Qt::LeftButton, {}, rect.center());
    };
    const auto sent = [&] { return server.requestsTo(FakeBackend::rpcPath(u"quarn_visit_set_lane"_s)); };
    // The field is looked up anew each time, because a rebuilt page may have replaced it. Without
    // a field the text is empty and the wait goes on.
    const auto fieldText = [&] {
        auto* field = onPage<kit::ZelmorSelectField>(u"quarn_client_lane"_s);
        return field ? field->valueText() : QString();
    };

    // Refused: the field keeps its lane and the refusal is said.
    server.onRpc(u"quarn_visit_set_lane"_s, refusal(u"feature_off"_s));
    choose(QString());
    // Waits for the request and for the message, since the field may be judged only after the
    // refusal has been handled.
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 1 && controller->state().message; }));
    drainEvents();
    // "Lane l1" differs from the "Lane 1" expected at the end, so the last wait cannot be met by
    // the text the page opened with.
    EXPECT_EQ(fieldText(), u"Lane l1"_s);

    server.onRpc(u"quarn_visit_set_lane"_s, ok());
    choose(QString());
    // The text changes only after an accepted answer, so this wait also covers the whole round
    // trip to the server.
    ASSERT_TRUE(waitUntil([&] { return fieldText() == noLane; }));
    EXPECT_TRUE(sent().last().json().value(u"p_lane_id"_s).isNull());
    choose(u"l1"_s);
    ASSERT_TRUE(waitUntil([&] { return fieldText() == u"Lane 1"_s; }));
    EXPECT_EQ(sent().last().json().value(u"p_lane_id"_s), u"l1"_s);
}

TEST_F(AxisScreensTest, PullingTheListDownAtItsTopOrF5Refreshes)
{
    serveLanes();
    open();
    drainEvents();
    // Opening the view has already fetched the pool, so the calls are counted from here and not
    // from zero.
    const int before = callsTo(u"quarn_pool"_s);
    QWidget* viewport = find<QScrollArea>(u"quarn_axis_list"_s)->viewport();
    QScroller* scroller = QScroller::scroller(viewport);
    struct Pull {
        int distance;
        bool refreshes;
    };
    int expected = before;
    // The short pull has to leave the count at its starting value and the long one has to raise it
    // by one. The count carries over from one pull to the next.
    for (const Pull& pull : { Pull { 40, false }, Pull { 200, true } }) {
        SCOPED_TRACE(pull.distance);
        // A drag as a hand makes it: pressed, moved down in steps, held a moment, let go.
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 10));
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(viewport, QPoint(100, 10 + pull.distance * step / 10), 16);
        // Held still before the release, as a hand does: the gesture's own timing, read by the
        // scroller's clock (a release right after a move is a fling), not a wait for a result.
        QTest::qWait(50);
        // Lets go at the last position of the drag. For the long pull the pointer went from y = 10
        // to y = 210 in ten steps of 20.
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 10 + pull.distance));
        // The pull is judged once the list has come to rest.
        ASSERT_TRUE(waitUntil([&] { return scroller->state() == QScroller::Inactive; }));
        expected += pull.refreshes ? 1 : 0;
        // For the short pull this holds at once and proves little. The check after drainEvents()
        // is the one that would catch a refresh that should not have come.
        EXPECT_TRUE(waitUntil([&] { return callsTo(u"quarn_pool"_s) == expected; }));
        drainEvents();
        EXPECT_EQ(callsTo(u"quarn_pool"_s), expected);
    }
    // While a refresh runs F5 starts none: the pull's refresh has to end first, which under load
    // is later than its call reaching the server.
    ASSERT_TRUE(waitUntil([&] {
        const QList<kit::QuarnSpinner*> spinners = view->findChildren<kit::QuarnSpinner*>();
        // Also true when no spinner exists at all, so the wait does not depend on whether the view
        // hides its spinner or deletes it.
        return std::none_of(spinners.begin(), spinners.end(), [](QWidget* s) { return s->isVisible(); });
    }));
    QTest::keyClick(view, Qt::Key_F5);
    EXPECT_TRUE(waitUntil([&] { return callsTo(u"quarn_pool"_s) == expected + 1; }));
}
