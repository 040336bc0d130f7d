/*
 * Runs the venue settings form against a fake server, by typing, tapping and calling its switch
 * method, and checks what it shows and what it sends. Two kinds of save share one RPC: the save
 * button sends the settings as a whole, while the switch for the program sends just "enabled" and
 * then reloads the venue list through a hook. That hook refreshes a real list store on the same
 * fake server, so its calls can be counted and its state read. Replies have to be registered
 * before the step that asks for them. Saves started by a tap run on their own and are waited for,
 * while tasks called directly are run to their end.
 */
#include "admin/VenueSettingsForm.h"

#include "AdminFixture.h"
#include "core/async/DetachedTask.h"
#include "core/venue/VenueListStore.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanSwitchRow.h"
#include "kit/venue/LodanText.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The two replies differ in "enabled" alone, so the value found in the store tells which of them
// it read last.
QJsonObject venueList(bool enabled)
{
    return AdminFixture::json(enabled
            ? R"({"rank": 3, "venues": [{"venue_id": "v1", "name": "Range", "enabled": true, "quarn": {"mode": "write"}}]})"
            : R"({"rank": 3, "venues": [{"venue_id": "v1", "name": "Range", "enabled": false, "quarn": {"mode": "write"}}]})");
}

struct VenueSettingsFormTest : AdminFixture {
    // Uses the fixture's backend, so a refresh of the store reaches the same fake server as the
    // form's own calls.
    std::shared_ptr<VenueListStore> store
        = std::make_shared<VenueListStore>(std::make_shared<const RpcClient>(backend));
    // Null until open() or the test itself builds a form.
    VenueSettingsForm* form = nullptr;

    // Registers the reply first, since the new form loads its settings without being asked.
    VenueSettingsForm* open(const QJsonObject& reply)
    {
        server.onRpc(u"lodan_venue_settings_get"_s, reply);
        VenueSettingsForm::Hooks hooks;
        // The hook holds its own shared pointer, so the store lives at least as long as the form
        // can call it.
        hooks.reloadVenueList = [store = store] { return store->refresh(u"org1"_s); };
        form = host.add(new VenueSettingsForm(u"org1"_s, u"v1"_s, std::move(hooks), &host.root));
        host.show();
        // The save button does not exist before a load has succeeded, so finding it means the
        // fields are filled.
        EXPECT_TRUE(waitUntil([&] { return find(u"venue-set-save"_s) != nullptr; }));
        return form;
    }
    kit::KitTextField* field(const QString& key) const { return find<kit::KitTextField>(key); }
    void retype(const QString& key, const QString& text) const
    {
        QLineEdit* edit = field(key)->lineEdit();
        edit->selectAll();
        // Delete empties the field before the typing, so an empty text clears it; typing alone
        // would leave the old value selected.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    kit::LodanSwitchRow* switchRow(const QString& key) const { return find<kit::LodanSwitchRow>(key); }
    // A missing widget fails the test but leaves just this helper; the calling test goes on with
    // its next line.
    void tap(const QString& key) const
    {
        QWidget* widget = find(key);
        ASSERT_NE(widget, nullptr) << key.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // Reads the message from the note's controller. It is empty while there is no message, but the
    // note widget itself must exist.
    std::optional<kit::LodanActionNoteMessage> note() const
    {
        return find<kit::LodanActionNote>(u"lodan-action-note"_s)->controller()->value();
    }
    // Gives the settings of the latest save, whether the save button or the switch sent it.
    QJsonObject savedSettings() const
    {
        return lastCall(u"lodan_venue_settings_save"_s).value(u"p_settings"_s).toObject();
    }
};

} // namespace

TEST_F(VenueSettingsFormTest, TheLoadedValuesAreShownAndEverySettingIsSavedInOneCall)
{
    // "effective" and "stored" disagree on the closing time, 21:00 against 18:00; the field must
    // show 21:00, so the form reads "effective".
    open(json(R"({"effective": {"enabled": true, "closing_time": "21:00", "retention_years": 7,
      "required_fields": ["phone", "address"], "nearby_radius_m": 250, "accept_ferrin": false,
      "max_accuracy_m": 50, "code_ttl_min": 10, "stale_device_s": 600, "station_trust_days": 30,
      "station_shift_hours": 8, "station_lock_minutes": 3, "station_pin_attempts": 4,
      "station_pin_lock_minutes": 30, "station_fail_limit": 25, "station_biometric_resume": false,
      "axis_until": "19:30", "station_until": "", "helper_pin_code_min": 20, "helper_code_enabled": true,
      "regulations_version": "2024-1", "regulations_text": "  Keep the muzzle downrange.\n"},
      "stored": {"closing_time": "18:00"}})"));
    EXPECT_EQ(lastCall(u"lodan_venue_settings_get"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"v1"_s } }));
    EXPECT_EQ(field(u"venue-set-closing"_s)->text(), u"21:00"_s);
    EXPECT_EQ(field(u"venue-set-station-pin-lock-minutes"_s)->text(), u"30"_s);
    EXPECT_TRUE(switchRow(u"venue-set-req-phone"_s)->value());
    EXPECT_FALSE(switchRow(u"venue-set-req-signature"_s)->value());
    EXPECT_FALSE(switchRow(u"venue-set-accept"_s)->value());

    // The delay keeps the first save running while the second press and the checks for disabled
    // controls take place; an instant answer could arrive before them.
    server.onRpc(u"lodan_venue_settings_save"_s, FakeReply::json(QJsonValue()).after(150ms));
    retype(u"venue-set-retention"_s, u"12"_s);
    // A cleared time is saved as null, and so is station_until, which was loaded as an empty
    // string and not touched.
    retype(u"venue-set-axis-until"_s, u""_s);
    // The list starts as phone and address. Signature and birth_date are switched on and phone
    // off, and the saved order is address, birth_date, signature, which is not the order of the
    // taps.
    tap(u"venue-set-req-signature"_s);
    tap(u"venue-set-req-phone"_s);
    tap(u"venue-set-req-birth_date"_s);
    tap(u"venue-set-station-biometric"_s);
    // A second press while the first save runs sends nothing more.
    tap(u"venue-set-save"_s);
    tap(u"venue-set-save"_s);
    EXPECT_FALSE(find(u"venue-set-save"_s)->isEnabled());
    EXPECT_FALSE(switchRow(u"venue-set-enabled"_s)->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return note().has_value(); }));
    EXPECT_EQ(calls(u"lodan_venue_settings_save"_s).size(), 1);
    EXPECT_EQ(lastCall(u"lodan_venue_settings_save"_s).value(u"p_org"_s), u"org1"_s);
    EXPECT_EQ(lastCall(u"lodan_venue_settings_save"_s).value(u"p_venue"_s), u"v1"_s);
    // Compared as text, so a failure prints both sides. QJsonObject sorts its keys, so the order
    // of members here does not matter, but the order inside required_fields does. "enabled" is not
    // among them, as the switch saves it apart, and the regulations keep their leading blanks and
    // final newline.
    EXPECT_EQ(QJsonDocument(savedSettings()).toJson(QJsonDocument::Compact).toStdString(),
        QJsonDocument(json(R"({"closing_time": "21:00", "retention_years": 12,
      "required_fields": ["address", "birth_date", "signature"], "nearby_radius_m": 250, "max_accuracy_m": 50,
      "code_ttl_min": 10, "stale_device_s": 600, "accept_ferrin": false, "station_trust_days": 30,
      "station_shift_hours": 8, "station_lock_minutes": 3, "station_pin_attempts": 4,
      "station_pin_lock_minutes": 30, "station_fail_limit": 25, "station_biometric_resume": true,
      "helper_pin_code_min": 20, "helper_code_enabled": true, "axis_until": null, "station_until": null,
      "regulations_version": "2024-1", "regulations_text": "  Keep the muzzle downrange.\n"})"))
            .toJson(QJsonDocument::Compact)
            .toStdString());
    EXPECT_EQ(note()->text, u"Settings saved."_s);
    EXPECT_EQ(note()->level, kit::LodanMessageLevel::info);
    EXPECT_TRUE(find(u"venue-set-save"_s)->isEnabled());
    // A save does not load again.
    EXPECT_EQ(calls(u"lodan_venue_settings_get"_s).size(), 1);
}

TEST_F(VenueSettingsFormTest, ARefusedValueSendsNothingAndAFailedSaveKeepsWhatWasTyped)
{
    // A reply whose settings are no map shows the defaults.
    open(json(R"({"effective": "broken"})"));
    // The form still comes up with its save button, which open() waits for, although no setting
    // could be read.
    EXPECT_EQ(field(u"venue-set-closing"_s)->text(), u"20:00"_s);
    EXPECT_EQ(field(u"venue-set-stale"_s)->text(), u"300"_s);
    EXPECT_TRUE(switchRow(u"venue-set-req-address"_s)->value());
    EXPECT_FALSE(switchRow(u"venue-set-req-permit"_s)->value());
    EXPECT_TRUE(switchRow(u"venue-set-enabled"_s)->value());

    // Saved, those defaults would replace the venue's settings: refused, and the settings are read
    // again; these ones are a map, whose missing members are the defaults.
    server.onRpc(u"lodan_venue_settings_get"_s, json(R"({"effective": {}})"));
    tap(u"venue-set-save"_s);
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-set-unread"_s) != nullptr; }));
    // One read came from open() and the second from the refused save.
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_settings_get"_s).size() == 2; }));
    // Typing starts after the button is enabled again, so that the values read anew do not land on
    // top of what is typed.
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-set-save"_s)->isEnabled(); }));
    EXPECT_TRUE(calls(u"lodan_venue_settings_save"_s).isEmpty());
    EXPECT_EQ(field(u"venue-set-closing"_s)->text(), u"20:00"_s);

    // 21 is refused in the form and 20 below is sent, so 20 years is the highest value it accepts.
    retype(u"venue-set-retention"_s, u"21"_s);
    tap(u"venue-set-save"_s);
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-set-error"_s) != nullptr; }));
    EXPECT_EQ(find<kit::LodanAlertBox>(u"venue-set-error"_s)->messageText()->text(),
        u"Check the values: the ranges are shown under each field, and the time must look like HH:MM."_s);
    EXPECT_TRUE(calls(u"lodan_venue_settings_save"_s).isEmpty());

    retype(u"venue-set-retention"_s, u"20"_s);
    server.onRpc(u"lodan_venue_settings_save"_s, FakeReply::databaseError(u"bad_input"_s));
    tap(u"venue-set-save"_s);
    // The refusal stands by the save button, in place of the check's text.
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-set-save-error"_s) != nullptr; }));
    EXPECT_FALSE(note().has_value());
    EXPECT_FALSE(find(u"venue-set-error"_s));
    EXPECT_EQ(field(u"venue-set-retention"_s)->text(), u"20"_s);
    // This time the call did go out and the server refused it; the years are sent as a number, not
    // as the field's text.
    EXPECT_EQ(savedSettings().value(u"retention_years"_s), 20);
    EXPECT_TRUE(find(u"venue-set-save"_s)->isEnabled());
}

TEST_F(VenueSettingsFormTest, SwitchingOnSavesAtOnceAndSwitchingOffOnlyAfterTheConfirm)
{
    open(json(R"({"effective": {"enabled": false}})"));
    // The first save takes the delayed answer, which leaves time to look at the form while it
    // runs; later saves take the standing one at once.
    server.onceRpc(u"lodan_venue_settings_save"_s, FakeReply::json(QJsonValue()).after(150ms));
    server.onRpc(u"lodan_venue_settings_save"_s, QJsonValue());
    server.onRpc(u"lodan_venue_list"_s, venueList(true));
    ASSERT_FALSE(switchRow(u"venue-set-enabled"_s)->value());
    tap(u"venue-set-enabled"_s);
    // While the switch is saved the form's save waits, and the switch stays until the answer.
    EXPECT_FALSE(find(u"venue-set-save"_s)->isEnabled());
    EXPECT_FALSE(switchRow(u"venue-set-enabled"_s)->value());
    // The switch turns when the save is answered, so its new value marks the end of the delay.
    ASSERT_TRUE(waitUntil([&] { return switchRow(u"venue-set-enabled"_s)->value(); }));
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_EQ(lastCall(u"lodan_venue_settings_save"_s),
        json(R"({"p_org": "org1", "p_venue": "v1", "p_settings": {"enabled": true}})"));
    EXPECT_EQ(note()->text, u"Program enabled."_s);
    // The reload of the venue list comes after the save, so the calls are counted once the form is
    // idle again.
    ASSERT_TRUE(waitUntil([&] { return form->isEnabled() && !form->isBusy(); }));
    EXPECT_EQ(calls(u"lodan_venue_list"_s).size(), 1) << "the shell reloads its venues";
    EXPECT_TRUE(std::holds_alternative<VenueList>(store->state(u"org1"_s)));

    // Off asks first; a cancel changes nothing.
    answer(
        form->saveVenueEnabled(false), [](QDialog* dialog) { clickChild(dialog, "lodan-confirm-cancel"); });
    // Still the one save from switching on: the cancelled question sent nothing.
    EXPECT_EQ(calls(u"lodan_venue_settings_save"_s).size(), 1);
    EXPECT_TRUE(switchRow(u"venue-set-enabled"_s)->value());
    // The list now says disabled, so the store can show below that switching off reloaded it too.
    server.onRpc(u"lodan_venue_list"_s, venueList(false));
    answer(form->saveVenueEnabled(false), [](QDialog* dialog) { clickChild(dialog, "lodan-confirm-ok"); });
    EXPECT_EQ(savedSettings(), json(R"({"enabled": false})"));
    EXPECT_FALSE(switchRow(u"venue-set-enabled"_s)->value());
    EXPECT_EQ(note()->text, u"Program turned off."_s);
    EXPECT_FALSE(std::get<VenueList>(store->state(u"org1"_s)).venues.first().enabled);

    // A failed save leaves the switch where it was and reloads nothing.
    server.onRpc(u"lodan_venue_settings_save"_s, FakeReply::databaseError(u"boom_code"_s));
    // Switching on asks nothing, so the task is run directly, without a dialog to answer.
    runTask(form->saveVenueEnabled(true));
    EXPECT_FALSE(switchRow(u"venue-set-enabled"_s)->value());
    EXPECT_EQ(note()->level, kit::LodanMessageLevel::error);
    // One reload for switching on and one for switching off; the failed save added none.
    EXPECT_EQ(calls(u"lodan_venue_list"_s).size(), 2);
}

TEST_F(VenueSettingsFormTest, ASavedSwitchStaysSavedWhenOnlyTheShellsReloadFails)
{
    open(json(R"({"effective": {"enabled": false}})"));
    // The shell holds its list from before.
    server.onRpc(u"lodan_venue_list"_s, venueList(false));
    // The store needs a good list before the reload fails, or there would be nothing for it to
    // keep.
    runTask(store->refresh(u"org1"_s));
    server.onRpc(u"lodan_venue_settings_save"_s, QJsonValue());
    // Only the list call breaks; the save before it is still answered, which sets the two results
    // apart.
    server.onRpc(u"lodan_venue_list"_s, FakeReply::dropped());

    runTask(form->saveVenueEnabled(true));
    EXPECT_TRUE(switchRow(u"venue-set-enabled"_s)->value());
    // The note speaks for the save alone, so it stays an info message although the reload failed.
    ASSERT_TRUE(note());
    EXPECT_EQ(note()->level, kit::LodanMessageLevel::info);
    EXPECT_EQ(note()->text, u"Program enabled."_s);
    // The failed reload is shown apart, with its own retry; the shell keeps the list it had.
    ASSERT_TRUE(find(u"venue-set-reload-error"_s));
    EXPECT_TRUE(std::holds_alternative<VenueList>(store->state(u"org1"_s)));
    EXPECT_TRUE(switchRow(u"venue-set-enabled"_s)->isEnabled());

    // The good reply must be in place before the retry is tapped, as the tap asks for the list
    // again.
    server.onRpc(u"lodan_venue_list"_s, venueList(true));
    tap(u"venue-set-reload-error-retry"_s);
    ASSERT_TRUE(waitUntil([&] { return !find(u"venue-set-reload-error"_s); }));
    // The error box may go before the new list has arrived, so the store is waited for separately.
    // std::get throws unless the store holds a list, which the check above has shown.
    ASSERT_TRUE(
        waitUntil([&] { return std::get<VenueList>(store->state(u"org1"_s)).venues.first().enabled; }));
    EXPECT_EQ(calls(u"lodan_venue_settings_save"_s).size(), 1) << "the retry reloads, it does not save again";
}

TEST_F(VenueSettingsFormTest, AFailedLoadShowsTheErrorUntilARetryLoads)
{
    // The first load takes the one-time error, and the retry then gets the standing reply.
    server.onceRpc(u"lodan_venue_settings_get"_s, FakeReply::databaseError(u"boom_code"_s));
    server.onRpc(u"lodan_venue_settings_get"_s, json(R"({"effective": {}})"));
    // Built by hand, because open() waits for the save button, which a failed load does not show.
    // The hooks stay empty, as no switch is saved here.
    form = host.add(new VenueSettingsForm(u"org1"_s, u"v1"_s, {}, &host.root));
    host.show();
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-set-load-error"_s) != nullptr; }));
    // With no settings loaded there is no save button, so nothing can be written over the venue's
    // values.
    EXPECT_FALSE(find(u"venue-set-save"_s));
    tap(u"venue-set-load-error-retry"_s);
    EXPECT_TRUE(waitUntil([&] { return find(u"venue-set-save"_s) != nullptr; }));
    EXPECT_FALSE(find(u"venue-set-load-error"_s));
}
