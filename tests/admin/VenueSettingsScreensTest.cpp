// The venue settings tab with the schedule's section as a user sees it, in Polish and German, at a
// narrow and a wide window; also after a refused save and after a switch whose list reload failed.
#include "AdminFixture.h"
#include "admin/VenueSettingsForm.h"
#include "core/venue/VenueListStore.h"
#include "kit/venue/KitTextField.h"
#include "schedule/ScheduleSettingsForm.h"
#include "support/ReviewLanguages.h"
#include "support/ScreenChecks.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// In a raw string the \n stays two characters, and the JSON parser turns it into the line break
// between the rules.
const char* const kVenueSettings
    = R"({"effective": {"enabled": true, "closing_time": "21:00", "retention_years": 5,
  "required_fields": ["address", "permit", "signature"], "nearby_radius_m": 150, "axis_until": "20:30",
  "regulations_version": "2024/2",
  "regulations_text": "1. Broń wolno ładować wyłącznie na stanowisku strzeleckim.\n2. Lufa zawsze skierowana w stronę kulochwytu.\n3. Ochronniki słuchu i okulary są obowiązkowe."}})";

// The two kinds differ on purpose of the data: k1 carries a builtin_key and no name, k2 a name of
// its own and two lane kinds. Weekdays without an entry have no hours here.
const char* const kScheduleSettings = R"({"slot_min": 30, "instructor_capacity": 2, "guest_keep_days": 90,
  "hours": [{"weekday": 1, "opens": "10:00", "closes": "20:00"}, {"weekday": 2, "opens": "10:00", "closes": "20:00"},
            {"weekday": 6, "opens": "09:00", "closes": "16:00"}],
  "closed_days": [{"day": "2031-12-24", "reason": "Wigilia Bożego Narodzenia"}],
  "kinds": [{"id": "k1", "builtin_key": "own_gun", "color": "blue", "lane_kinds": ["regular"], "sort": 1},
            {"id": "k2", "name": "Szkolenie grupowe z instruktorem", "color": "violet", "needs_instructor": true,
             "lane_kinds": ["training", "room"], "sort": 2}],
  "capacities": [{"capacity": 3, "first_name": "Grzegorz", "last_name": "Brzęczyszczykiewicz", "person_id": "p1"}],
  "instructors": [{"first_name": "Grzegorz", "last_name": "Brzęczyszczykiewicz", "person_id": "p1"},
                  {"first_name": "Anna", "last_name": "Nowak", "person_id": "p2"}]})";

struct VenueSettingsScreens : AdminFixture {
    // Opens the settings form in the host window and returns once the schedule section is there.
    // The host's root is the form's parent; a test that opens several forms deletes each before
    // the next.
    VenueSettingsForm* open(int width, bool failingReload)
    {
        // The replies are set before the form is built, so they are ready whenever it asks for
        // them.
        server.onRpc(u"lodan_venue_settings_get"_s, json(kVenueSettings));
        server.onRpc(u"lodan_venue_schedule_settings_get"_s, json(kScheduleSettings));
        VenueSettingsForm::Hooks hooks;
        if (failingReload) {
            server.onRpc(u"lodan_venue_list"_s, FakeReply::dropped());
            // The hook holds its own shared pointer to the store, so it does not depend on the
            // fixture's member. Without failingReload the hook stays unset.
            hooks.reloadVenueList = [store = store] { return store->refresh(u"org1"_s); };
        }
        hooks.bottomSection = [](QWidget* parent) -> QWidget* {
            return new ScheduleSettingsForm(u"org1"_s, u"v1"_s, parent);
        };
        auto* form = host.add(new VenueSettingsForm(u"org1"_s, u"v1"_s, std::move(hooks), &host.root));
        host.root.resize(width, 900);
        host.show();
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a void
        // function and this one returns the form.
        EXPECT_TRUE(waitUntil([&] { return find(u"sch-settings"_s) != nullptr; }));
        return form;
    }
    // Initialized after the AdminFixture base, so backend already exists when the client is made
    // from it.
    std::shared_ptr<VenueListStore> store
        = std::make_shared<VenueListStore>(std::make_shared<const RpcClient>(backend));
    // The window made as tall as the form, so the picture holds all of it.
    void showWhole(int width)
    {
        auto* content = find(u"venue-set-form"_s);
        ASSERT_NE(content, nullptr);
        // Grown until the content fits without scrolling; its wrapped texts change its height.
        for (int i = 0; i < 4; ++i) {
            // The pending layout has to be applied first, since the content's width decides how
            // its texts wrap and so the height asked for next.
            QApplication::processEvents();
            const int height = content->hasHeightForWidth() ? content->heightForWidth(content->width())
                                                            : content->sizeHint().height();
            // Each round can change the wrapping and with it the height, hence several rounds; the
            // 40 leaves room around the content.
            host.root.resize(width, height + 40);
        }
        QApplication::processEvents();
        // Back to the top, so the picture does not start at a scrolled position.
        find<QScrollArea>(u"venue-set-scroll"_s)->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(VenueSettingsScreens, TheSettingsTabInPolishAndGerman)
{
    for (const ReviewLanguage& language : kReviewLanguages) {
        for (const auto& [width, size] : { std::pair { 720, "narrow" }, std::pair { 1440, "wide" } }) {
            // Set before the form is built, so its texts are created in this language.
            setLanguage(language.language);
            VenueSettingsForm* form = open(width, false);
            showWhole(width);
            EXPECT_TRUE(screenshotLooksRight(&host.root, u"venue-settings"_s,
                u"%1-%2"_s.arg(QLatin1String(language.code), QLatin1String(size))));
            // The form would otherwise stay a child of the root, and the next round's lookups by
            // object name could find the old widgets.
            delete form;
        }
    }
}

TEST_F(VenueSettingsScreens, ARefusedSaveAndAFailedListReload)
{
    setLanguage(QLocale::German);
    VenueSettingsForm* form = open(1100, true);
    auto* closing = find<kit::KitTextField>(u"venue-set-closing"_s);
    // With everything selected, the typed text replaces the loaded 21:00 instead of being added to
    // it. An hour of 25 is no valid time, so the save ends in the error awaited below.
    closing->lineEdit()->selectAll();
    QTest::keyClicks(closing->lineEdit(), u"25:00"_s);
    QTest::mouseClick(find<QPushButton>(u"venue-set-save"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-set-error"_s) != nullptr; }));
    // From here a save is answered, so the switch itself succeeds and only the list reload that
    // follows it meets the dropped reply.
    server.onRpc(u"lodan_venue_settings_save"_s, QJsonValue());
    runTask(form->saveVenueEnabled(true));
    // Needs no waiting: runTask returns when the whole task has ended, the reload included.
    ASSERT_TRUE(find(u"venue-set-reload-error"_s));
    showWhole(1100);
    EXPECT_TRUE(screenshotLooksRight(&host.root, u"venue-settings"_s, u"de-refused-reload-failed"_s));
}
