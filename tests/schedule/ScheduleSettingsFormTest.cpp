// The schedule's settings section over the loopback backend: the form's own save, and the closed
// days, booking kinds and instructor capacities, each saving by itself and reloading the settings.
#include "schedule/ScheduleSettingsForm.h"

#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanChoiceChips.h"
#include "kit/venue/LodanSelect.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Malformed text gives a null document and so an empty object: a typo in a literal does not fail
// here but shows up later as a failed comparison or a missing row.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Several expectations rest on details of this record: slot_min 45 is shown as 30 min, Wednesday
// is listed before Monday, one closed day has an empty date, k1 is red but shown as Blue, k2 has
// no name, and p2 is an instructor without a capacity exception. The tests that need a changed
// reply parse it again and alter their own copy, so an edit here also means new row keys and
// payloads below.
const char* const kSettings = R"({"slot_min": 45, "instructor_capacity": 2, "guest_keep_days": 90,
  "hours": [{"weekday": 3, "opens": "10:00", "closes": "18:00"}, {"weekday": 1, "opens": "08:45", "closes": "17:00"}],
  "closed_days": [{"day": "2031-12-24", "reason": "Wigilia"}, {"day": "", "reason": "Odd"}],
  "kinds": [{"id": "k1", "name": "Kurs", "color": "red", "lane_kinds": ["training"], "price_item_id": "pi1",
             "external_allowed": true, "sort": 2, "active": true},
            {"id": "k2", "builtin_key": "own_gun", "color": "teal", "lane_kinds": ["regular"], "sort": 5}],
  "capacities": [{"capacity": 3, "first_name": "Ewa", "last_name": "Lis", "person_id": "p1"}],
  "instructors": [{"first_name": "Ewa", "last_name": "Lis", "person_id": "p1"},
                  {"first_name": "Jan", "last_name": "Kot", "person_id": "p2"}]})";

// Member order matters: the initializer of scope reads server.url(), so server must come first,
// and destruction in reverse takes the host down before the scope and the server. The form pointer
// stays null until open() or the test itself sets it, and waitForReload() relies on it.
struct ScheduleSettingsFormTest : ::testing::Test {
    FakeBackend server;
    // Replaces the app's RPC client by one that talks to this fixture's own server, so every test
    // starts with an empty list of recorded requests.
    AppScope scope { { appRpcClientProvider.overrideWithValue(
        std::make_shared<const RpcClient>(BackendClient::create(server.url(), u"publishable"_s))) } };
    KitTestHost host { kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { 1200, 900 } };
    ScheduleSettingsForm* form = nullptr;

    // Runs once all members exist and before any form is added, so the form finds the scope on the
    // root it is placed under.
    ScheduleSettingsFormTest() { scope.attach(&host.root); }

    // Leaves one recorded load behind, which is why the first reload in a test is number 2. Like
    // the other helpers with ASSERT, a failure returns from the helper alone and the test body
    // goes on.
    void open(const QJsonObject& reply = json(kSettings))
    {
        // The reply has to be registered before the form exists, because the form asks for the
        // settings by itself.
        server.onRpc(u"lodan_venue_schedule_settings_get"_s, reply);
        form = host.add(new ScheduleSettingsForm(u"o1"_s, u"v1"_s, &host.root));
        host.show();
        // The save button appears only with the loaded settings, so finding it means the reply was
        // taken in and the fields can be used.
        ASSERT_TRUE(waitUntil([&] { return find(u"sch-set-save"_s) != nullptr; }));
    }
    // Looks up by object name through the whole tree. The result is null when nothing has that
    // name or when the widget is not a W; a replaced widget can still be found until its deferred
    // deletion has run.
    template<class W = QWidget> W* find(const QString& key) const { return host.root.findChild<W*>(key); }
    void tap(const QString& key) const
    {
        QWidget* widget = find(key);
        ASSERT_NE(widget, nullptr) << key.toStdString();
        // A disabled widget ignores the click, so a tap that follows a save has to come after
        // waitForReload(), which waits for the buttons to be enabled again.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    void retype(const QString& key, const QString& text) const
    {
        auto* field = find<kit::KitTextField>(key);
        ASSERT_NE(field, nullptr) << key.toStdString();
        field->lineEdit()->selectAll();
        // Typing alone would replace the selection, but an empty text types nothing, so the Delete
        // key does the clearing. A text of one blank leaves that blank in the field.
        QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(field->lineEdit(), text);
    }
    // Chooses by the exact text the user sees. The click opens the select's menu, and the matching
    // action is then triggered directly.
    void pick(const QString& key, const QString& label) const
    {
        auto* select = find<kit::LodanSelectBase>(key);
        ASSERT_NE(select, nullptr) << key.toStdString();
        QTest::mouseClick(select, Qt::LeftButton, {}, select->rect().center());
        ASSERT_NE(select->menu(), nullptr);
        for (QAction* action : select->menu()->actions()) {
            if (action->text() == label) {
                action->trigger();
                // trigger() does not close an open menu, so it is closed here, and the pending
                // events are delivered before the test reads or clicks anything else.
                select->menu()->close();
                drainEvents();
                return;
            }
        }
        FAIL() << "no option " << label.toStdString();
    }
    // Gives the message held by the note's controller, or no value before the first one. The note
    // widget must already exist.
    std::optional<kit::LodanActionNoteMessage> note() const
    {
        return find<kit::LodanActionNote>(u"lodan-action-note"_s)->controller()->value();
    }
    // The list holds all requests since the server was made and is not reset between steps, so the
    // sizes compared in the tests are running totals.
    QList<FakeRequest> calls(const QString& function) const
    {
        return server.requestsTo(FakeBackend::rpcPath(function));
    }
    // Gives the body of the latest request. Comparing it as a whole object also catches a
    // parameter too many; the order of keys does not matter, but the order inside arrays does.
    QJsonObject lastCall(const QString& function) const { return server.lastRpc(function).json(); }
    // Waits until a save was answered and the reload after it has ended.
    void waitForReload(int loads)
    {
        // The number counts from the load made by open(), so a test's first save waits for 2. The
        // count says that the reload was requested, not that the form has taken in the answer,
        // hence the second wait for the buttons, which are disabled while a change runs.
        ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_schedule_settings_get"_s).size() == loads; }));
        ASSERT_TRUE(waitUntil([&] {
            const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
            return std::all_of(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isEnabled(); });
        }));
        // Rows and editors the reload replaced are deleted later, on a later turn of the event loop
        // that the wait above may have left already: deliver that so the test sees them gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The rest is written as colour, active, needs instructor, lane kinds run together, and name or
// null. For "k1" and "red-true-false-training-Kurs" the result is
// sch-set-kind-k1-red-true-false-training-Kurs.
QString kindKey(const char* id, const char* rest)
{
    return u"sch-set-kind-%1-%2"_s.arg(QString::fromLatin1(id), QString::fromLatin1(rest));
}

} // namespace

// Goes from the loaded record through a refused save to an accepted one whose reply differs from
// what was sent, so showing the reply can be told apart from keeping the typed values.
TEST_F(ScheduleSettingsFormTest, TheFormSavesItsFieldsWithTheHoursByWeekdayAndShowsTheReply)
{
    open();
    EXPECT_EQ(lastCall(u"lodan_venue_schedule_settings_get"_s), json(R"({"p_org": "o1", "p_venue": "v1"})"));
    // A stored slot off the three lengths is shown as 30; an off-grid stored time stays selectable.
    EXPECT_EQ(find<kit::LodanSelectBase>(u"sch-set-slot"_s)->shownText(), u"30 min"_s);
    // Only the end of the shown text is compared, so anything the select puts before the time does
    // not matter.
    EXPECT_TRUE(find<kit::LodanSelectBase>(u"sch-set-opens-1"_s)->shownText().endsWith(u"08:45"_s));
    EXPECT_TRUE(find<QCheckBox>(u"sch-set-open-3"_s)->isChecked());
    EXPECT_FALSE(find<QCheckBox>(u"sch-set-open-7"_s)->isChecked());

    // Refused: nothing is sent and the message shows under the weekdays.
    retype(u"sch-set-capacity"_s, u"0"_s);
    // A capacity of 0 lies below the allowed 1 to 9, so the form stops before making a request.
    tap(u"sch-set-save"_s);
    ASSERT_TRUE(waitUntil([&] { return find(u"sch-set-field-error"_s) != nullptr; }));
    EXPECT_TRUE(calls(u"lodan_venue_schedule_settings_save"_s).isEmpty());

    retype(u"sch-set-capacity"_s, u"3"_s);
    retype(u"sch-set-keep"_s, u"730"_s);
    pick(u"sch-set-slot"_s, u"15 min"_s);
    // Sunday opens with the times of the first day opened, Wednesday.
    auto* sunday = find<QCheckBox>(u"sch-set-open-7"_s);
    // A checkbox reacts only on its box and label, and the centre of a wide one can lie beyond
    // both; 8 pixels from the left edge hits the box.
    QTest::mouseClick(sunday, Qt::LeftButton, {}, QPoint(8, sunday->height() / 2));
    // The time selects of a weekday exist only while that day is open, so the closing time can be
    // picked once this one has appeared.
    ASSERT_TRUE(waitUntil([&] { return find(u"sch-set-closes-7"_s) != nullptr; }));
    // 14:15 is on offer because the slot was set to 15 minutes just before; on the 30 minute grid
    // it would be missing, so the slot must be picked first.
    pick(u"sch-set-closes-7"_s, u"14:15"_s);
    server.onRpc(u"lodan_venue_schedule_settings_save"_s,
        json(R"({"slot_min": 15, "instructor_capacity": 4, "guest_keep_days": 700,
          "hours": [{"weekday": 2, "opens": "09:00", "closes": "12:00"}]})"));
    tap(u"sch-set-save"_s);
    ASSERT_TRUE(waitUntil([&] { return note().has_value(); }));
    // The hours are sent by weekday although the record lists 3 before 1. Sunday has 10:00 from
    // Wednesday, the first entry of the list, and its own 14:15 instead of the copied 18:00.
    EXPECT_EQ(lastCall(u"lodan_venue_schedule_settings_save"_s), json(R"({"p_org": "o1", "p_venue": "v1",
      "p_slot_min": 15, "p_instructor_capacity": 3, "p_guest_keep_days": 730,
      "p_hours": [{"weekday": 1, "opens": "08:45", "closes": "17:00"}, {"weekday": 3, "opens": "10:00", "closes": "18:00"},
                  {"weekday": 7, "opens": "10:00", "closes": "14:15"}]})"));
    EXPECT_EQ(note()->text, u"Settings saved."_s);
    EXPECT_FALSE(find(u"sch-set-field-error"_s));
    // What the server kept is shown, not only what was typed.
    EXPECT_EQ(find<kit::KitTextField>(u"sch-set-capacity"_s)->text(), u"4"_s);
    EXPECT_EQ(find<kit::KitTextField>(u"sch-set-keep"_s)->text(), u"700"_s);
    // The reply opens Tuesday alone, so Monday, which was sent as open, has to be unchecked now.
    EXPECT_TRUE(find<QCheckBox>(u"sch-set-open-2"_s)->isChecked());
    EXPECT_FALSE(find<QCheckBox>(u"sch-set-open-1"_s)->isChecked());
}

// Each change is a request of its own, followed by a new load when it succeeds. The load count
// therefore climbs from 1 to 4 and stays there after the failed change at the end.
TEST_F(ScheduleSettingsFormTest, ClosedDaysAreAddedAndRemovedOneByOneAndFollowTheReload)
{
    open();
    EXPECT_TRUE(find(u"sch-set-closed-2031-12-24"_s));
    // A listed day whose text is no date is shown as it came, and removed by that same text.
    ASSERT_TRUE(find(u"sch-set-closed-"_s));
    // A JSON null is a plain success here: the form takes the new list from the reload, not from
    // this answer.
    server.onRpc(u"lodan_venue_closed_day_set"_s, QJsonValue());
    // The key is the prefix plus the day as listed, so an empty day leaves a name that ends in a
    // dash.
    tap(u"sch-set-closed-del-"_s);
    waitForReload(2);
    EXPECT_EQ(lastCall(u"lodan_venue_closed_day_set"_s),
        json(R"({"p_org": "o1", "p_venue": "v1", "p_day": "", "p_on": false})"));

    tap(u"sch-set-closed-add"_s);
    // Waits for the error level and not just for a note, because a note from the removal before
    // may still be there.
    ASSERT_TRUE(waitUntil([&] { return note()->level == kit::LodanMessageLevel::error; }));
    EXPECT_EQ(note()->text, u"A required field is empty."_s);
    EXPECT_EQ(calls(u"lodan_venue_closed_day_set"_s).size(), 1);

    // The blanks around the reason are trimmed before sending: the request below carries "Remont".
    QTest::keyClicks(find<kit::KitTextField>(u"sch-set-closed-reason"_s)->lineEdit(), u"  Remont  "_s);
    // The delay keeps the change running long enough for the disabled buttons to be observed; an
    // immediate answer could enable them again before the check.
    server.onRpc(u"lodan_venue_closed_day_set"_s, FakeReply::json(QJsonValue()).after(150ms));
    QJsonObject after = json(kSettings);
    // No day is picked in this test, so the add row sends the one it offers, which is tomorrow.
    // The next reply lists exactly that day.
    after.insert(u"closed_days"_s,
        QJsonArray { QJsonObject {
            { u"day"_s, formatIsoDate(QDate::currentDate().addDays(1)) }, { u"reason"_s, u"Remont"_s } } });
    server.onRpc(u"lodan_venue_schedule_settings_get"_s, after);
    // Typed in the form above, not saved: it stays through the editors' reload.
    retype(u"sch-set-keep"_s, u"45"_s);
    tap(u"sch-set-closed-add"_s);
    // While the change runs, add and every remove wait.
    ASSERT_TRUE(waitUntil([&] { return !find(u"sch-set-closed-add"_s)->isEnabled(); }));
    EXPECT_FALSE(find(u"sch-set-closed-del-2031-12-24"_s)->isEnabled());
    waitForReload(3);
    EXPECT_EQ(lastCall(u"lodan_venue_closed_day_set"_s),
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s },
            { u"p_day"_s, formatIsoDate(QDate::currentDate().addDays(1)) }, { u"p_reason"_s, u"Remont"_s },
            { u"p_on"_s, true } }));
    EXPECT_EQ(note()->text, u"Saved"_s);
    EXPECT_EQ(find<kit::KitTextField>(u"sch-set-closed-reason"_s)->text(), QString());
    EXPECT_TRUE(find(u"sch-set-closed-"_s + formatIsoDate(QDate::currentDate().addDays(1))));
    // The list is rebuilt from the reply: this day was not removed by a click, but the reply no
    // longer has it.
    EXPECT_FALSE(find(u"sch-set-closed-2031-12-24"_s));
    EXPECT_EQ(find<kit::KitTextField>(u"sch-set-keep"_s)->text(), u"45"_s);

    // Removing sends the day as listed and no reason.
    server.onRpc(u"lodan_venue_closed_day_set"_s, QJsonValue());
    tap(u"sch-set-closed-del-"_s + formatIsoDate(QDate::currentDate().addDays(1)));
    waitForReload(4);
    EXPECT_EQ(lastCall(u"lodan_venue_closed_day_set"_s),
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s },
            { u"p_day"_s, formatIsoDate(QDate::currentDate().addDays(1)) }, { u"p_on"_s, false } }));

    // A failed change says why and keeps the reason typed.
    server.onRpc(u"lodan_venue_closed_day_set"_s, FakeReply::databaseError(u"past_day"_s));
    // Typed without clearing first, which works because the successful add before emptied the
    // field.
    QTest::keyClicks(find<kit::KitTextField>(u"sch-set-closed-reason"_s)->lineEdit(), u"Inwentaryzacja"_s);
    tap(u"sch-set-closed-add"_s);
    ASSERT_TRUE(waitUntil([&] { return note()->level == kit::LodanMessageLevel::error; }));
    EXPECT_EQ(find<kit::KitTextField>(u"sch-set-closed-reason"_s)->text(), u"Inwentaryzacja"_s);
    // Still 4: a refused change does not load the settings again.
    EXPECT_EQ(calls(u"lodan_venue_schedule_settings_get"_s).size(), 4);
}

// Follows three saves and checks after each which rows survive. A row whose key is the same after
// the reload stays with its unsaved text, and a row whose key changed is replaced.
TEST_F(ScheduleSettingsFormTest, KindRowsSaveWhatTheyHoldAndOnlyChangedRowsStartAfresh)
{
    open();
    // The key is built from the saved values, so it says red although the row's select shows Blue.
    const QString ownKey = kindKey("k1", "red-true-false-training-Kurs");
    const QString builtinKey = kindKey("k2", "teal-true-false-regular-null");
    // A QPointer turns null when its widget is destroyed, so it tells a kept row from a new one
    // under the same name. This relies on the deferred deletions that waitForReload() delivers.
    QPointer<QWidget> ownRow = find(ownKey);
    QPointer<QWidget> builtinRow = find(builtinKey);
    // The key of the empty row ends in the number of existing kinds, here 2, so it changes once a
    // kind has been added.
    QPointer<QWidget> newRow = find(u"sch-set-kind-new-2"_s);
    ASSERT_TRUE(ownRow && builtinRow && newRow);
    EXPECT_EQ(find<kit::LodanSelectBase>(u"sch-set-kind-color-k1"_s)->shownText(), u"Blue"_s);

    // A kind of the venue's own needs a name; every kind needs a lane kind.
    retype(u"sch-set-kind-name-k1"_s, u" "_s);
    tap(u"sch-set-kind-save-k1"_s);
    ASSERT_TRUE(waitUntil([&] { return note().has_value(); }));
    EXPECT_EQ(note()->text, u"A required field is empty."_s);
    // A tap toggles the chip. Regular is the only lane kind of k2, so this leaves the row with
    // none and its save is refused.
    tap(u"sch-set-kind-lane-k2-regular"_s);
    tap(u"sch-set-kind-save-k2"_s);
    EXPECT_TRUE(calls(u"lodan_venue_booking_kind_save"_s).isEmpty());

    // The built-in kind with an empty name keeps its label; what the row does not show goes back
    // as the kind holds it. Unsaved text in another row survives the reload.
    retype(u"sch-set-kind-name-k1"_s, u"Kurs podstawowy"_s);
    // Room is tapped before regular, yet the request lists regular first: the order sent does not
    // follow the order of the taps.
    tap(u"sch-set-kind-lane-k2-room"_s);
    tap(u"sch-set-kind-lane-k2-regular"_s);
    tap(u"sch-set-kind-needs-k2"_s);
    server.onRpc(u"lodan_venue_booking_kind_save"_s, QJsonValue());
    // The reload must carry the new values, since the fresh row comes from what the server
    // returns. Qt's JSON types are values, so the changed kind is put back into the array and the
    // array into the object.
    QJsonObject after = json(kSettings);
    QJsonArray kinds = after.value(u"kinds"_s).toArray();
    QJsonObject changed = kinds[1].toObject();
    changed.insert(u"lane_kinds"_s, QJsonArray { u"regular"_s, u"room"_s });
    changed.insert(u"needs_instructor"_s, true);
    kinds[1] = changed;
    after.insert(u"kinds"_s, kinds);
    server.onRpc(u"lodan_venue_schedule_settings_get"_s, after);
    tap(u"sch-set-kind-save-k2"_s);
    waitForReload(2);
    // No p_name is sent for the empty name, and no p_price_item because k2 has none.
    EXPECT_EQ(
        lastCall(u"lodan_venue_booking_kind_save"_s), json(R"({"p_org": "o1", "p_venue": "v1", "p_id": "k2",
      "p_color": "teal", "p_needs_instructor": true, "p_external_allowed": false, "p_active": true,
      "p_lane_kinds": ["regular", "room"], "p_sort": 5})"));
    EXPECT_FALSE(builtinRow) << "a kind whose saved values changed gets a fresh row";
    EXPECT_TRUE(find(kindKey("k2", "teal-true-true-regularroom-null")));
    ASSERT_TRUE(ownRow);
    EXPECT_EQ(find<kit::KitTextField>(u"sch-set-kind-name-k1"_s)->text(), u"Kurs podstawowy"_s);
    EXPECT_TRUE(newRow);

    // The first kind's own save keeps its price item and external flag, and the red it had is saved blue.
    tap(u"sch-set-kind-save-k1"_s);
    // The server still answers with the reply set for the k2 save, so k1 comes back with its old
    // values.
    waitForReload(3);
    EXPECT_EQ(
        lastCall(u"lodan_venue_booking_kind_save"_s), json(R"({"p_org": "o1", "p_venue": "v1", "p_id": "k1",
      "p_name": "Kurs podstawowy", "p_color": "blue", "p_needs_instructor": false, "p_external_allowed": true,
      "p_active": true, "p_lane_kinds": ["training"], "p_price_item": "pi1", "p_sort": 2})"));

    // A new kind goes without an id, sorted after the others, and the row for the next one is empty.
    QTest::keyClicks(find<kit::KitTextField>(u"sch-set-kind-name-new"_s)->lineEdit(), u"Zawody"_s);
    // Regular is selected from the start in the new row, so one tap on room gives both lane kinds.
    tap(u"sch-set-kind-lane-new-room"_s);
    pick(u"sch-set-kind-color-new"_s, u"Violet"_s);
    EXPECT_FALSE(find(u"sch-set-kind-active-new"_s));
    QJsonArray more = after.value(u"kinds"_s).toArray();
    more.append(json(
        R"({"id": "k3", "name": "Zawody", "color": "violet", "lane_kinds": ["regular", "room"], "sort": 6})"));
    after.insert(u"kinds"_s, more);
    server.onRpc(u"lodan_venue_schedule_settings_get"_s, after);
    tap(u"sch-set-kind-save-new"_s);
    waitForReload(4);
    // The sort is one above the highest in use, 5 + 1 = 6, and the kind is sent as active although
    // the row has no switch for it.
    EXPECT_EQ(lastCall(u"lodan_venue_booking_kind_save"_s), json(R"({"p_org": "o1", "p_venue": "v1",
      "p_name": "Zawody", "p_color": "violet", "p_needs_instructor": false, "p_external_allowed": false,
      "p_active": true, "p_lane_kinds": ["regular", "room"], "p_sort": 6})"));
    // With three kinds the row's key went from new-2 to new-3, so the used row is gone and the
    // next one starts with the defaults.
    EXPECT_FALSE(newRow);
    ASSERT_TRUE(find(u"sch-set-kind-new-3"_s));
    EXPECT_EQ(find<kit::KitTextField>(u"sch-set-kind-name-new"_s)->text(), QString());
    EXPECT_EQ(find<kit::LodanSelectBase>(u"sch-set-kind-color-new"_s)->shownText(), u"Blue"_s);
    EXPECT_TRUE(find<kit::LodanChip>(u"sch-set-kind-lane-new-regular"_s)->isSelected());
    EXPECT_FALSE(find<kit::LodanChip>(u"sch-set-kind-lane-new-room"_s)->isSelected());
    EXPECT_TRUE(find(kindKey("k3", "violet-true-false-regularroom-Zawody")));
}

// The key of the editor comes from the list of exceptions, so the editor and all its unsaved text
// live as long as that list stays the same and are replaced together when it changes.
TEST_F(ScheduleSettingsFormTest, CapacityExceptionsSaveOneRowAndANewListBuildsTheEditorAnew)
{
    open();
    EXPECT_EQ(find<kit::KitTextField>(u"sch-set-cap-p1"_s)->text(), u"3"_s);
    EXPECT_EQ(find<kit::KitTextField>(u"sch-set-cap-p2"_s)->text(), QString());

    // One value is below the range and one is no number; both are refused before a request is
    // made.
    for (const QString& refused : { u"0"_s, u"x"_s }) {
        retype(u"sch-set-cap-p2"_s, refused);
        tap(u"sch-set-cap-save-p2"_s);
        ASSERT_TRUE(waitUntil([&] { return note().has_value(); }));
        EXPECT_EQ(note()->level, kit::LodanMessageLevel::error);
    }
    EXPECT_TRUE(calls(u"lodan_venue_staff_capacity_set"_s).isEmpty());

    // Blanks only remove the exception; the same list after the reload keeps the editor and its text.
    server.onRpc(u"lodan_venue_staff_capacity_set"_s, QJsonValue());
    // Typed but not saved, to be found again after the save of the other row.
    retype(u"sch-set-cap-p2"_s, u"5"_s);
    QPointer<QWidget> editor = find(u"sch-set-capacities"_s);
    retype(u"sch-set-cap-p1"_s, u" "_s);
    tap(u"sch-set-cap-save-p1"_s);
    waitForReload(2);
    // Without p_capacity the request means removal; no zero or empty text is sent in its place.
    EXPECT_EQ(lastCall(u"lodan_venue_staff_capacity_set"_s),
        json(R"({"p_org": "o1", "p_venue": "v1", "p_person": "p1"})"));
    EXPECT_TRUE(editor);
    EXPECT_EQ(find<kit::KitTextField>(u"sch-set-cap-p2"_s)->text(), u"5"_s);

    // Another list of exceptions builds the editor anew with the server's values.
    QJsonObject after = json(kSettings);
    // The capacity arrives as text and is still read as the number 4. It differs from the 5 that
    // was typed, so the field must show the server's value, and p1, no longer listed, becomes
    // empty.
    after.insert(u"capacities"_s, QJsonArray { json(R"({"capacity": "4", "person_id": "p2"})") });
    server.onRpc(u"lodan_venue_schedule_settings_get"_s, after);
    tap(u"sch-set-cap-save-p2"_s);
    waitForReload(3);
    EXPECT_EQ(lastCall(u"lodan_venue_staff_capacity_set"_s),
        json(R"({"p_org": "o1", "p_venue": "v1", "p_person": "p2", "p_capacity": 5})"));
    EXPECT_FALSE(editor);
    EXPECT_EQ(find<kit::KitTextField>(u"sch-set-cap-p2"_s)->text(), u"4"_s);
    EXPECT_EQ(find<kit::KitTextField>(u"sch-set-cap-p1"_s)->text(), QString());

    // A reload that fails after a save leaves the editor as it was and says so.
    server.onRpc(u"lodan_venue_schedule_settings_get"_s, FakeReply::databaseError(u"boom_code"_s));
    tap(u"sch-set-cap-save-p1"_s);
    // Both conditions are needed: the save itself succeeds, so the fourth load shows that the
    // reload was asked for and the error level that its failure was handled.
    ASSERT_TRUE(waitUntil([&] {
        return calls(u"lodan_venue_schedule_settings_get"_s).size() == 4
            && note()->level == kit::LodanMessageLevel::error;
    }));
    EXPECT_EQ(find<kit::KitTextField>(u"sch-set-cap-p2"_s)->text(), u"4"_s);
}

// Does not use open(), whose wait for the save button cannot succeed while the first load fails.
TEST_F(ScheduleSettingsFormTest, AVenueWithoutInstructorsShowsNoCapacityEditorAndALoadFailureOffersARetry)
{
    // Answers the first load only. The good reply is registered before the retry is tapped, so the
    // second load finds it.
    server.onceRpc(u"lodan_venue_schedule_settings_get"_s, FakeReply::databaseError(u"boom_code"_s));
    form = host.add(new ScheduleSettingsForm(u"o1"_s, u"v1"_s, &host.root));
    host.show();
    ASSERT_TRUE(waitUntil([&] { return find(u"sch-set-error"_s) != nullptr; }));
    EXPECT_FALSE(find(u"sch-settings"_s));
    // Everything but the empty kinds is missing from this reply and takes its default, so there
    // are no instructors and no closed days.
    server.onRpc(u"lodan_venue_schedule_settings_get"_s, json(R"({"kinds": []})"));
    tap(u"sch-set-retry"_s);
    ASSERT_TRUE(waitUntil([&] { return find(u"sch-settings"_s) != nullptr; }));
    // The editor exists even without instructors but is hidden. The host has been shown, so the
    // result does not merely come from an unopened window.
    EXPECT_FALSE(find(u"sch-set-capacities"_s)->isVisible());
    EXPECT_TRUE(find(u"sch-set-closed-none"_s));
    EXPECT_TRUE(find(u"sch-set-kind-new-0"_s));
}
