// The day grid as a screen reader and a keyboard meet it in the program's window: the hours, tiles,
// lane heads and staff heads are children of the grid with their roles and names, a press opens what
// a tap opens; the arrows walk the tiles as they are drawn, Home and End go to the day's first and
// last booking, Enter opens and Escape closes. The page and its time pickers are named and pressed
// as what they are.
#include "flows/ScheduleFlowFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

using namespace Qt::StringLiterals;

namespace {

struct ScheduleGridAccessFlow : ScheduleFlowFixture {
    // Today from 09:00 to 18:00: lane 1 with two bookings, a training lane with the day's first and
    // last booking and a block between them, an inactive lane, and a helper's morning shift.
    QJsonObject laneDay() const
    {
        return onToday(R"({"day": "@DAY@", "today": true, "now": "07:00", "slot_min": 30,
          "hours": {"opens": "09:00", "closes": "18:00"},
          "lanes": [{"id": "l1", "name": "Lane 1", "kind": "regular"},
                    {"id": "l2", "name": "Lane 2", "kind": "training"},
                    {"id": "l3", "name": "Lane 3", "kind": "regular", "inactive": true}],
          "kinds": [{"id": "k1", "builtin_key": "own_gun"}],
          "blocks": [{"id": "bl1", "starts": "12:00", "ends": "13:00", "lane_id": "l2", "reason": "Repair"}],
          "staff": [{"helper_id": "h3", "first_name": "Ola", "last_name": "Nowak",
                     "shifts": [{"id": "s1", "starts": "09:00", "ends": "12:00", "roles": ["lodan"]}]}],
          "bookings": [
            {"id": "b1", "day": "@DAY@", "starts": "10:00", "ends": "11:00", "kind_id": "k1",
             "lane_ids": ["l1"], "version": 1, "guest_name": "Ola"},
            {"id": "b2", "day": "@DAY@", "starts": "13:00", "ends": "14:00", "kind_id": "k1",
             "lane_ids": ["l1"], "version": 1, "guest_name": "Jan"},
            {"id": "b3", "day": "@DAY@", "starts": "09:00", "ends": "10:00", "kind_id": "k1",
             "lane_ids": ["l2"], "version": 1, "guest_name": "Ewa"},
            {"id": "b4", "day": "@DAY@", "starts": "15:00", "ends": "16:30", "kind_id": "k1",
             "lane_ids": ["l2"], "version": 1, "guest_name": "Kuba"}]})");
    }
    void scriptDetail(const char* id)
    {
        QByteArray json
            = R"({"id": "@ID@", "day": "@DAY@", "starts": "10:00", "ends": "11:00", "kind_id": "k1",
                             "lane_ids": ["l1"], "version": 1, "guest_name": "Ola"})";
        server.onRpc(u"lodan_venue_booking_get"_s, onToday(json.replace("@ID@", id)));
    }
    QAccessibleInterface* access(QWidget* widget) const
    {
        return QAccessible::queryAccessibleInterface(widget);
    }
    // The children of an interface, by name.
    static QHash<QString, QAccessibleInterface*> childrenOf(QAccessibleInterface* parent)
    {
        QHash<QString, QAccessibleInterface*> named;
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* child = parent->child(i);
            if (child && child->isValid())
                named.insert(child->text(QAccessible::Name), child);
        }
        return named;
    }
    static void press(QAccessibleInterface* part)
    {
        QAccessibleActionInterface* actions = part->actionInterface();
        ASSERT_NE(actions, nullptr) << part->text(QAccessible::Name).toStdString();
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
    }
    // The key of the tile the keyboard is on, as the grid tells assistive technology.
    QString focusedTile() const
    {
        const ScheduleDayGrid* grid = tab()->dayGrid();
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(grid->canvas())->focusChild();
        if (!focused)
            return {};
        const int index = grid->canvas()->focusedItem();
        EXPECT_TRUE(index >= 0 && index < grid->items().size());
        EXPECT_EQ(focused->text(QAccessible::Name), grid->items().value(index).accessibleName);
        EXPECT_TRUE(focused->state().focused);
        return grid->items().value(index).key;
    }
};

} // namespace

TEST_F(ScheduleGridAccessFlow, TheGridsPartsAreChildrenWithRolesNamesAndPress)
{
    scriptDetail("b1");
    openSchedule(laneDay());
    ScheduleDayGrid* grid = tab()->dayGrid();
    QAccessibleInterface* body = access(grid->canvas());
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->text(QAccessible::Name).isEmpty());
    EXPECT_FALSE(body->text(QAccessible::Name).contains(u"sch-"_s));

    // The hours down the side and every tile with the name its item carries, inside the body.
    const QHash<QString, QAccessibleInterface*> parts = childrenOf(body);
    for (const QString& hour : { u"09:00"_s, u"13:00"_s, u"18:00"_s }) {
        ASSERT_TRUE(parts.contains(hour)) << hour.toStdString();
        EXPECT_EQ(parts[hour]->role(), QAccessible::RowHeader);
    }
    const QRect bodyRect = body->rect();
    for (const DayGridItem& item : grid->items()) {
        SCOPED_TRACE(item.key.toStdString());
        ASSERT_TRUE(parts.contains(item.accessibleName)) << item.accessibleName.toStdString();
        QAccessibleInterface* part = parts[item.accessibleName];
        EXPECT_EQ(part->role(), QAccessible::Button);
        EXPECT_EQ(part->parent(), body);
        EXPECT_EQ(body->indexOfChild(part) >= 0, true);
        EXPECT_TRUE(part->state().focusable);
        EXPECT_TRUE(bodyRect.contains(part->rect().center()));
        EXPECT_EQ(body->childAt(part->rect().center().x(), part->rect().center().y()), part);
    }

    // The lane heads with their kinds, the staff head as a toggle of the person's highlight.
    QAccessibleInterface* head = access(grid->head());
    ASSERT_NE(head, nullptr);
    const QHash<QString, QAccessibleInterface*> heads = childrenOf(head);
    for (const QString& lane : { u"Lane 1"_s, u"Lane 2, Training lane"_s, u"Lane 3, Lane disabled"_s }) {
        ASSERT_TRUE(heads.contains(lane))
            << lane.toStdString() << " among " << heads.keys().join(u" | "_s).toStdString();
        EXPECT_EQ(heads[lane]->role(), QAccessible::ColumnHeader);
    }
    const QString person = grid->head()->staffHeadAccessibleName(0);
    ASSERT_TRUE(heads.contains(person));
    QAccessibleInterface* staffHead = heads[person];
    EXPECT_EQ(staffHead->role(), QAccessible::Button);
    EXPECT_FALSE(staffHead->state().checked);
    press(staffHead);
    ASSERT_TRUE(waitUntil([&] { return controller().state().highlightedPerson.has_value(); }));
    EXPECT_TRUE(childrenOf(access(tab()->dayGrid()->head())).value(person)->state().checked);

    // Pressed, a booking opens its detail as a tap does, and is then the selected one.
    const QString b1 = tab()->dayGrid()->item(u"sch-booking-b1"_s)->accessibleName;
    QAccessibleInterface* booking = childrenOf(access(tab()->dayGrid()->canvas())).value(b1);
    ASSERT_NE(booking, nullptr);
    EXPECT_FALSE(booking->state().selected);
    press(booking);
    ASSERT_NE(waitFor(u"sch-detail-panel-b1"_s), nullptr) << "the press did not open the booking";
    ASSERT_TRUE(waitUntil([&] {
        QAccessibleInterface* now = childrenOf(access(tab()->dayGrid()->canvas())).value(b1);
        return now && now->state().selected;
    }));
}

TEST_F(ScheduleGridAccessFlow, ArrowsWalkTheGridAsItIsDrawnAndEnterOpensEscapeCloses)
{
    openSchedule(laneDay());
    QWidget* canvas = tab()->dayGrid()->canvas();
    canvas->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return canvas->hasFocus(); }));
    // Reached by Tab, the keyboard starts on the day's first booking.
    EXPECT_EQ(focusedTile(), u"sch-booking-b3"_s);

    // Each step starts where the one before ended.
    const struct {
        const char* from;
        Qt::Key key;
        const char* to;
    } steps[] = {
        { "sch-booking-b3", Qt::Key_Down, "sch-block-bl1" },
        { "sch-block-bl1", Qt::Key_Down, "sch-booking-b4" },
        { "sch-booking-b4", Qt::Key_Down, "sch-booking-b4" }, // the lane's last tile
        { "sch-booking-b4", Qt::Key_Up, "sch-block-bl1" },
        { "sch-block-bl1", Qt::Key_Left, "sch-booking-b2" }, // the next lane, the tile nearest in time
        { "sch-booking-b2", Qt::Key_Up, "sch-booking-b1" },
        { "sch-booking-b1", Qt::Key_Up, "sch-booking-b1" },
        { "sch-booking-b1", Qt::Key_Left, "sch-booking-b1" }, // the first lane
        { "sch-booking-b1", Qt::Key_Right, "sch-booking-b3" },
        { "sch-booking-b3", Qt::Key_End, "sch-booking-b4" },
        { "sch-booking-b4", Qt::Key_Right, "sch-shift-s1" }, // past the empty lane, to the staff column
        { "sch-shift-s1", Qt::Key_Left, "sch-booking-b3" },
        { "sch-booking-b3", Qt::Key_Right, "sch-shift-s1" },
        { "sch-shift-s1", Qt::Key_Home, "sch-booking-b3" },
    };
    for (const auto& [from, key, to] : steps) {
        SCOPED_TRACE(std::string(from) + " " + QKeySequence(key).toString().toStdString());
        ASSERT_EQ(focusedTile(), QLatin1StringView(from));
        QTest::keyClick(canvas, key);
        EXPECT_EQ(focusedTile(), QLatin1StringView(to));
    }
    // The day stays where it is: the arrows belong to the grid while it has the focus.
    EXPECT_EQ(controller().state().selectedDay, todayDate());

    // Enter opens the tile in focus; Escape closes it, and the keyboard stays on that tile.
    scriptDetail("b4");
    QTest::keyClick(canvas, Qt::Key_End);
    QTest::keyClick(canvas, Qt::Key_Return);
    ASSERT_NE(waitFor(u"sch-detail-panel-b4"_s), nullptr) << "Enter did not open the booking";
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !shown(u"sch-detail-panel-b4"_s); })) << "Escape did not close it";
    ASSERT_TRUE(waitUntil([&] { return tab()->dayGrid() && tab()->dayGrid()->canvas()->hasFocus(); }));
    EXPECT_EQ(focusedTile(), u"sch-booking-b4"_s);
}

// The page is named as the rail names it, and the booking form's time pickers are buttons that open
// their list of times when pressed.
TEST_F(ScheduleGridAccessFlow, ThePageAndItsTimePickersAreNamedAndPressedAsWhatTheyAre)
{
    for (const QLocale::Language language : { QLocale::Polish, QLocale::German }) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        locale = QLocale(language);
        openSchedule(laneDay());
        QAccessibleInterface* page = access(tab());
        QAccessibleInterface* entry = access(shown(u"venue-tab-schedule"_s));
        ASSERT_TRUE(page && entry);
        EXPECT_EQ(page->text(QAccessible::Name), entry->text(QAccessible::Name));

        // The form once its suggestion is in, which builds its fields anew.
        server.onRpc(u"lodan_venue_schedule_suggest"_s,
            QJsonObject { { u"free_lane_ids"_s, QJsonArray { u"l1"_s } } });
        click(u"sch-add"_s);
        ASSERT_NE(waitFor(u"sch-form-suggested"_s), nullptr);
        drainEvents();
        for (const QString& key : { u"sch-form-from"_s, u"sch-form-to"_s }) {
            SCOPED_TRACE(key.toStdString());
            const QPointer<kit::LodanSelectBase> picker = waitFor<kit::LodanSelectBase>(key);
            ASSERT_TRUE(picker);
            QAccessibleInterface* button = access(picker);
            EXPECT_EQ(button->role(), QAccessible::Button);
            EXPECT_TRUE(button->state().hasPopup);
            EXPECT_TRUE(button->text(QAccessible::Name).endsWith(picker->shownText()));
            press(button);
            ASSERT_TRUE(waitUntil([&] { return picker && picker->menu() && picker->menu()->isVisible(); }))
                << "the press did not open the times";
            EXPECT_TRUE(button->state().expanded);
            const QPointer<QMenu> menu = picker->menu();
            QTest::keyClick(menu, Qt::Key_Escape);
            ASSERT_TRUE(waitUntil([&] { return !menu || !menu->isVisible(); }));
            drainEvents();
        }
        program.reset();
    }
}
