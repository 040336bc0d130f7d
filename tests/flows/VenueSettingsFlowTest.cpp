// The venue's settings tab in the program's window: switching the program off and on (the shell
// reloads its venues and shows the switched-off notice on the other tabs, whose button leads back
// to the settings), and a save at the bottom of the long form whose refusal is shown next to it.
#include "flows/AdminFlowFixture.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanSwitchRow.h"
#include "kit/venue/LodanText.h"

#include <QLabel>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

QJsonObject venueList(bool enabled)
{
    const QJsonObject venue { { u"venue_id"_s, u"ven-1"_s }, { u"name"_s, u"Hall"_s }, { u"is_home"_s, true },
        { u"enabled"_s, enabled }, { u"quarn"_s, QJsonObject { { u"mode"_s, u"write"_s } } } };
    return { { u"rank"_s, 3 }, { u"venues"_s, QJsonArray { venue } } };
}

struct VenueSettingsFlow : AdminFlowFixture {
    kit::LodanSwitchRow* programSwitch() const { return shown<kit::LodanSwitchRow>(u"venue-set-enabled"_s); }
};

TEST_F(VenueSettingsFlow, SwitchingTheProgramOffShowsTheNoticeElsewhereAndItsButtonLeadsBackToSwitchItOn)
{
    server.onRpc(u"lodan_venue_list"_s, venueList(true));
    startSignedIn();
    openTab(u"settings"_s);
    ASSERT_TRUE(waitFor(u"venue-settings-tab-ven-1"_s));
    ASSERT_TRUE(waitFor(u"venue-set-enabled"_s));
    // The schedule's settings sit at the bottom of the same tab.
    EXPECT_TRUE(waitFor(u"venue-sch-settings-ven-1"_s));
    const qsizetype listLoads = calls(u"lodan_venue_list"_s).size();

    // Off: the question first, then the save, then the shell's reload.
    server.onRpc(u"lodan_venue_list"_s, venueList(false));
    click(u"venue-set-enabled"_s);
    QDialog* question = waitForDialog();
    ASSERT_TRUE(question);
    EXPECT_TRUE(calls(u"lodan_venue_settings_save"_s).isEmpty());
    click(u"lodan-confirm-ok"_s);
    ASSERT_TRUE(waitUntil([&] { return programSwitch() && !programSwitch()->value(); }));
    EXPECT_EQ(lastCall(u"lodan_venue_settings_save"_s),
        json(R"({"p_org": "c-1", "p_venue": "ven-1", "p_settings": {"enabled": false}})"));
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_list"_s).size() == listLoads + 1; }));
    ASSERT_TRUE(waitUntil([&] { return programSwitch() && programSwitch()->isEnabled(); }));
    // The settings tab itself stays, with the outcome.
    EXPECT_TRUE(shown(u"venue-settings-tab-ven-1"_s));
    EXPECT_EQ(shown<kit::LodanActionNote>(u"lodan-action-note"_s)->controller()->value()->text,
        u"Program turned off."_s);

    // Every other tab shows the notice, with the way back for a manager.
    server.onRpc(u"lodan_venue_settings_get"_s, json(R"({"effective": {"enabled": false}})"));
    openTab(u"pool"_s);
    ASSERT_TRUE(waitFor(u"venue-disabled"_s));
    EXPECT_TRUE(shown(u"venue-disabled-settings"_s));
    openTab(u"schedule"_s);
    ASSERT_TRUE(waitFor(u"venue-disabled"_s));
    click(u"venue-disabled-settings"_s);
    ASSERT_TRUE(waitFor(u"venue-settings-tab-ven-1"_s));

    // On again without a question; the other tabs show their pages once more.
    server.onRpc(u"lodan_venue_list"_s, venueList(true));
    ASSERT_TRUE(waitUntil([&] { return programSwitch() && programSwitch()->isEnabled(); }));
    click(u"venue-set-enabled"_s);
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_list"_s).size() == listLoads + 2; }));
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_EQ(lastCall(u"lodan_venue_settings_save"_s).value(u"p_settings"_s).toObject(),
        (QJsonObject { { u"enabled"_s, true } }));
    ASSERT_TRUE(waitUntil([&] { return programSwitch() && programSwitch()->isEnabled(); }));
    openTab(u"pool"_s);
    EXPECT_TRUE(waitFor(u"venue-pool-ven-1"_s));
}

TEST_F(VenueSettingsFlow, ASaveAtTheEndOfTheFormShowsWhatWentWrongNextToIt)
{
    startSignedIn();
    openTab(u"settings"_s);
    ASSERT_TRUE(waitFor(u"venue-set-save"_s));
    auto* scroll = shown<QScrollArea>(u"venue-set-scroll"_s);
    ASSERT_TRUE(scroll);
    scroll->ensureWidgetVisible(shown(u"venue-set-save"_s));
    ASSERT_TRUE(waitInView(u"venue-set-save"_s));

    // A value out of its range: nothing is sent, the check's text stands by the button.
    type(u"venue-set-closing"_s, u"24:00"_s);
    scroll->ensureWidgetVisible(shown(u"venue-set-save"_s));
    click(u"venue-set-save"_s);
    EXPECT_TRUE(waitInView(u"venue-set-error"_s));
    EXPECT_TRUE(calls(u"lodan_venue_settings_save"_s).isEmpty());

    // Refused by the server: its text stands there too, and the values stay.
    type(u"venue-set-closing"_s, u"21:00"_s);
    server.onceRpc(u"lodan_venue_settings_save"_s, FakeReply::databaseError(u"forbidden"_s));
    scroll->ensureWidgetVisible(shown(u"venue-set-save"_s));
    click(u"venue-set-save"_s);
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_settings_save"_s).size() == 1; }));
    ASSERT_TRUE(waitInView(u"venue-set-save-error"_s)) << "the refusal is out of sight";
    EXPECT_FALSE(shown(u"venue-set-error"_s));
    EXPECT_EQ(edit(u"venue-set-closing"_s)->text(), u"21:00"_s);

    // Saved: the refusal goes.
    click(u"venue-set-save"_s);
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_settings_save"_s).size() == 2; }));
    EXPECT_TRUE(waitUntil([&] { return !shown(u"venue-set-save-error"_s); }));
    EXPECT_EQ(
        lastCall(u"lodan_venue_settings_save"_s).value(u"p_settings"_s).toObject().value(u"closing_time"_s),
        u"21:00"_s);
}

// A reply that holds no settings shows the defaults; a save would put them over the venue's
// regulations and every other value, so it is refused, and the settings are read again into the
// fields. Saved then, the venue's own regulations go back unchanged.
TEST_F(VenueSettingsFlow, SettingsThatCouldNotBeReadAreNeverSavedOver)
{
    server.onRpc(u"lodan_venue_settings_get"_s, json(R"({"venue": "ven-1"})"));
    startSignedIn();
    openTab(u"settings"_s);
    ASSERT_TRUE(waitFor(u"venue-set-save"_s));
    EXPECT_EQ(edit(u"venue-set-regs-version"_s)->text(), QString());
    auto* scroll = shown<QScrollArea>(u"venue-set-scroll"_s);
    ASSERT_TRUE(scroll);

    server.onRpc(u"lodan_venue_settings_get"_s,
        json(R"({"effective": {"closing_time": "19:00", "regulations_version": "2024-03",
                 "regulations_text": "Regulamin strzelnicy\n§1 ..."}})"));
    const qsizetype loads = calls(u"lodan_venue_settings_get"_s).size();
    scroll->ensureWidgetVisible(shown(u"venue-set-save"_s));
    click(u"venue-set-save"_s);
    ASSERT_TRUE(waitInView(u"venue-set-unread"_s)) << "the refusal is out of sight";
    auto* refusal = shown<kit::LodanAlertBox>(u"venue-set-unread"_s);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->messageText()->text(),
        u"The saved settings could not be read, so nothing was saved. They are being loaded again: check "
        u"them, "
        "then save."_s);
    ASSERT_TRUE(waitUntil([&] { return edit(u"venue-set-regs-version"_s)->text() == u"2024-03"_s; }));
    EXPECT_EQ(calls(u"lodan_venue_settings_get"_s).size(), loads + 1);
    EXPECT_EQ(edit(u"venue-set-closing"_s)->text(), u"19:00"_s);
    EXPECT_TRUE(calls(u"lodan_venue_settings_save"_s).isEmpty());

    ASSERT_TRUE(waitUntil([&] { return shown(u"venue-set-save"_s)->isEnabled(); }));
    scroll->ensureWidgetVisible(shown(u"venue-set-save"_s));
    click(u"venue-set-save"_s);
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_settings_save"_s).size() == 1; }));
    const QJsonObject saved = lastCall(u"lodan_venue_settings_save"_s).value(u"p_settings"_s).toObject();
    EXPECT_EQ(saved.value(u"regulations_version"_s), u"2024-03"_s);
    EXPECT_EQ(saved.value(u"regulations_text"_s), u"Regulamin strzelnicy\n§1 ..."_s);
    EXPECT_EQ(saved.value(u"closing_time"_s), u"19:00"_s);
}

// The schedule's section shows under each number field the range it takes, and a refused save says
// which field (or weekday) is wrong; nothing is sent.
TEST_F(VenueSettingsFlow, TheScheduleSectionNamesWhatItRefuses)
{
    startSignedIn();
    openTab(u"settings"_s);
    ASSERT_TRUE(waitFor(u"sch-set-save"_s));
    auto* scroll = shown<QScrollArea>(u"venue-set-scroll"_s);
    ASSERT_TRUE(scroll);
    for (const auto& [field, range] : { std::pair { u"sch-set-capacity"_s, u"From 1 to 9."_s },
             std::pair { u"sch-set-keep"_s, u"From 30 to 730."_s } }) {
        SCOPED_TRACE(field.toStdString());
        auto* hint = shown<QLabel>(field + u"-range"_s);
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->text(), range);
        QWidget* input = shown(field);
        const QRect below(input->mapTo(&window(), QPoint(0, 0)), input->size());
        const QRect at(hint->mapTo(&window(), QPoint(0, 0)), hint->size());
        EXPECT_GE(at.top(), below.bottom()) << "the range is not under its field";
        EXPECT_LE(at.top() - below.bottom(), 12);
        EXPECT_LT(std::abs(at.left() - below.left()), 4);
    }

    const struct {
        const char* what;
        std::function<void(VenueSettingsFlow&)> enter;
        QString message;
    } cases[] = {
        { "capacity", [](VenueSettingsFlow& f) { f.type(u"sch-set-capacity"_s, u"0"_s); },
            u"Bookings at once per instructor: enter a whole number from 1 to 9."_s },
        { "keep days",
            [](VenueSettingsFlow& f) {
                f.type(u"sch-set-capacity"_s, u"2"_s);
                f.type(u"sch-set-keep"_s, u"29"_s);
            },
            u"Keep customer data without a visit (days): enter a whole number from 30 to 730."_s },
        { "a weekday",
            [](VenueSettingsFlow& f) {
                f.type(u"sch-set-keep"_s, u"90"_s);
                f.pick(u"sch-set-closes-2"_s, u"08:00"_s);
            },
            u"Tuesday: the opening time must be before the closing time."_s },
    };
    for (const auto& [what, enter, message] : cases) {
        SCOPED_TRACE(what);
        enter(*this);
        scroll->ensureWidgetVisible(shown(u"sch-set-save"_s));
        click(u"sch-set-save"_s);
        ASSERT_TRUE(waitUntil([&] {
            auto* box = shown<kit::LodanAlertBox>(u"sch-set-field-error"_s);
            return box && box->messageText()->text() == message;
        })) << (shown<kit::LodanAlertBox>(u"sch-set-field-error"_s)
                ? shown<kit::LodanAlertBox>(u"sch-set-field-error"_s)->messageText()->text().toStdString()
                : "no message");
    }
    EXPECT_TRUE(calls(u"lodan_venue_schedule_settings_save"_s).isEmpty());
}

} // namespace
