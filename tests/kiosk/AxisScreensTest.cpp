#include "core/scope/AppScope.h"
#include "kiosk/AxisFixture.h"
#include "kiosk/AxisProviders.h"
#include "kiosk/QuarnAxisView.h"
#include "kiosk/ShotOwnerKeys.h"
#include "support/KitTestHost.h"
#include "support/ScreenChecks.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

using namespace axisfx;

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

struct AxisScreensTest : AxisFixture {
    std::unique_ptr<KitTestHost> host;
    std::unique_ptr<AppScope> scope;
    QuarnAxisView* view = nullptr;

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
        for (W* widget : root->findChildren<W*>(key)) {
            if (widget->isVisibleTo(root))
                return widget;
        }
        return nullptr;
    }
    template<class W = QWidget> W* find(const QString& key) const { return shown<W>(&host->root, key); }
    QWidget* page() const
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == u"quarn_axis_visit_dialog"_s && top->isVisible())
                return top;
        }
        return nullptr;
    }
    template<class W = QWidget> W* onPage(const QString& key) const
    {
        return page() ? shown<W>(page(), key) : nullptr;
    }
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
    EXPECT_TRUE(find(u"quarn_axis_visit_v1"_s)->isVisible());
    EXPECT_EQ(find(u"quarn_axis_visit_v2"_s), nullptr);
    find<QLineEdit>(u"quarn_axis_search"_s)->setText(u"xyz"_s);
    EXPECT_TRUE(find<QLabel>(u"quarn_axis_empty"_s)->isVisible());
    EXPECT_EQ(find<QLabel>(u"quarn_axis_empty"_s)->text(), u"Nobody matches the search."_s);
    find<QLineEdit>(u"quarn_axis_search"_s)->clear();

    // A tap shows at once, before any answer: the count and the status line include the entry.
    QWidget* before = find(u"quarn_axis_visit_v2"_s);
    ASSERT_TRUE(runTask(controller->addShotEntry(u"v1"_s, u"a1"_s, -5)));
    EXPECT_TRUE(tileText(u"v1"_s).contains(u"Shots: 0"_s)) << tileText(u"v1"_s).toStdString();
    EXPECT_NE(find(u"quarn_axis_visit_v1"_s)->findChild<QWidget*>(u"quarn_pending_mark"_s), nullptr);
    ASSERT_NE(find(u"quarn_axis_status"_s), nullptr);
    // The unchanged tile is the same widget.
    EXPECT_EQ(find(u"quarn_axis_visit_v2"_s), before);

    // My lane: the first tap chooses it, then the list narrows to it.
    controller->setMyLane(u"l2"_s);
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
    EXPECT_EQ(onPage(u"quarn_ammo_a1"_s)->findChild<QLabel*>(u"quarn_stepper_value"_s)->text(), u"53"_s);

    QTest::mouseClick(onPage<QPushButton>(u"quarn_undo"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return controller->state().ownEntries.size() == 2; }));
    EXPECT_EQ(controller->state().ownEntries[1].delta, -50);
    EXPECT_EQ(onPage(u"quarn_undo_bar"_s), nullptr);
    EXPECT_EQ(onPage(u"quarn_ammo_a1"_s)->findChild<QLabel*>(u"quarn_stepper_value"_s)->text(), u"3"_s);
    // The minus area is off at zero and the plus one always on.
    auto* a2 = onPage(u"quarn_ammo_a2"_s);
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
    storeQueue({ shotEntry(u"p1"_s, u"v1"_s, u"a1"_s, 2, u"a:act-7|ven-1"_s),
        shotEntry(u"mine"_s, u"v1"_s, u"a1"_s, 1),
        shotEntry(u"q1"_s, u"v1"_s, u"a1"_s, 4, u"a:act-8|ven-1"_s) });
    store = makeStore();
    serveLanes();
    server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());
    open();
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
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(
            dialog->findChild<QPushButton*>(confirm ? u"quarn-confirm-ok"_s : u"quarn-confirm-cancel"_s),
            Qt::LeftButton);
    };
    discard(false);
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(storedQueue().size(), 3);
    discard(true);
    ASSERT_TRUE(waitUntil([&] { return storedQueue().size() == 2; }));
    EXPECT_EQ(idsOf(storedQueue()), (QStringList { u"p1"_s, u"mine"_s }));
    EXPECT_TRUE(waitUntil([&] { return find(u"quarn_foreign_a:act-8|ven-1"_s) == nullptr; }));
}
