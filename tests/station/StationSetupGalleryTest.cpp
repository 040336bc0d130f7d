// Screens for review: the start screen (empty, each notice, unsent entries), the station
// registration in both forms with each refusal, the staff PIN set-up and the helper's activation in
// each step, in Polish and German at the program's smallest and largest window, written to
// build/screenshots/station_setup-<state>.png.
#include "core/rpc/StationServerError.h"
#include "core/store/Preferences.h"
#include "core/store/StoredKeys.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/ShotQueue.h"
#include "kit/theme/Themes.h"
#include "kit/venue/KitTextField.h"
#include "shell/ShellFixture.h"
#include "station/QuarnStartScreen.h"
#include "station/StationPinSetup.h"
#include "station/StationRegisterDialog.h"
#include "support/ReviewLanguages.h"
#include "support/ScreenChecks.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using Language = ReviewLanguage;
constexpr const auto& kLanguages = kReviewLanguages;

// The name goes into the picture's file name, so two sizes must not share one.
struct Size {
    const char* name;
    QSize size;
};
const Size kSizes[] = { { "narrow", { 1024, 700 } }, { "wide", { 1920, 1080 } } };

// The co_return is never reached, but it makes this a coroutine: the throw is then kept in the
// task and surfaces where the dialog awaits it, not at the moment the action is called.
QCoro::Task<void> refuseWith(StationErrorKind kind)
{
    throw StationServerError(kind);
    co_return;
}

// Fails with an exception that carries no StationErrorKind, so the dialog has to cope with a
// failure that is not a server's refusal.
QCoro::Task<void> failUnexpectedly()
{
    throw std::runtime_error("down");
    co_return;
}

// Each test calls open() for a fresh window, puts a screen or dialog into the wanted state, and
// hands it to shoot() under a name from state().
struct StationSetupGallery : ShellFixture {
    void open(const Language& l, const Size& size)
    {
        // Only the scope and the host are dropped here. The tests set preferences, the station
        // client and server answers before open() and count on them afterwards, so what one round
        // leaves there has to be undone by hand.
        scope.reset();
        host.reset();
        start({}, size.size);
        // The locale belongs to the host that start() has just built, and it is set before a test
        // adds its screen, so the screen is built in the right language from the outset.
        host->scope->setLocale(QLocale(l.language));
        // The root view's dark theme, which the station screens open under.
        kit::setWidgetTheme(&host->root, kit::buildQuarnDarkTheme());
        // Without margins the screen reaches the window's edges and is pictured at the full size
        // asked for.
        host->layout->setContentsMargins(0, 0, 0, 0);
    }
    // Joins the three parts with hyphens: "start-empty" in the narrow size gives start-empty, the
    // language code, then narrow. Language and size are both needed to keep the pictures of one
    // state apart.
    static QString state(const QString& name, const Language& l, const Size& size)
    {
        return name + u'-' + QString::fromLatin1(l.code) + u'-' + QString::fromLatin1(size.name);
    }
    void shoot(QWidget* what, const QString& name)
    {
        // Lets pending layout and paint work run first, so the picture shows the state just set.
        QApplication::processEvents();
        // An EXPECT, so one bad picture fails the test but the remaining ones are still taken.
        EXPECT_TRUE(screenshotLooksRight(what, u"station_setup"_s, name));
    }
    // Finds the field by its object name at any depth below the widget. The text replaces what was
    // there, so a field can be filled again for the next step. A missing field fails the test, but
    // the ASSERT leaves only this method and the caller carries on.
    static void type(QWidget* within, const QString& key, const QString& text)
    {
        auto* field = within->findChild<kit::KitTextField*>(key);
        ASSERT_TRUE(field) << key.toStdString();
        field->lineEdit()->setText(text);
    }
};

} // namespace

TEST_F(StationSetupGallery, StartScreen)
{
    // Paired by index with the names below, ten of each. The loop counts by this array, so a new
    // notice needs its name at the same place.
    const std::optional<PassEndNotice> notices[]
        = { std::nullopt, PassEndNotice::expired, PassEndNotice::revoked, PassEndNotice::replaced,
              PassEndNotice::disabled, PassEndNotice::inactive, PassEndNotice::badCode,
              PassEndNotice::helperCodeDisabled, PassEndNotice::offline, PassEndNotice::error };
    const char* names[] = { "start-empty", "start-expired", "start-revoked", "start-replaced",
        "start-disabled", "start-inactive", "start-bad-code", "start-helper-code-disabled", "start-offline",
        "start-error" };
    for (const Language& l : kLanguages)
        for (const Size& size : kSizes) {
            for (int i = 0; i < int(std::size(notices)); ++i) {
                open(l, size);
                auto pass = scope->read(quarnPassProvider);
                // The pass must have settled without a pass before endPass() sets the notice, and
                // the screen is built only after that, so it opens with the notice already in the
                // state.
                waitUntil([&] { return std::holds_alternative<QuarnPassGone>(pass->state()); });
                if (notices[i])
                    runTask(pass->endPass(notices[i]));
                auto* screen = host->add(new QuarnStartScreen({}, &host->root));
                host->show();
                // The refused code stands in the field, so the picture shows it together with its
                // notice.
                if (notices[i] == PassEndNotice::badCode)
                    type(screen, u"quarn_start_code"_s, u"AB12CD34"_s);
                shoot(&host->root, state(QString::fromLatin1(names[i]), l, size));
            }

            // Entries waiting, and a station present: the way back to it.
            QuarnShotEntry entry;
            entry.entryId = u"e-1"_s;
            entry.visitId = u"v-1"_s;
            entry.ammoTypeId = u"a-1"_s;
            entry.delta = 5;
            // Stored before open(), so that the scope built there finds the entries already
            // waiting.
            preferences->setText(QString::fromLatin1(kShotQueueKey), shotQueueText({ entry, entry, entry }));
            open(l, size);
            makeStation();
            // Called for its effect alone: the controller is there before the screen is built.
            station();
            host->add(new QuarnStartScreen({}, &host->root));
            host->show();
            shoot(&host->root, state(u"start-unsent-station"_s, l, size));
            // The queue and the station client outlive open(). Left in place, they would show up
            // in the next round's "start-empty" picture.
            preferences->remove(QString::fromLatin1(kShotQueueKey));
            config->setStationClient(nullptr);
        }
}

TEST_F(StationSetupGallery, RegistrationDialog)
{
    // With neither a refusal nor unexpected set, the form is pictured as it opens and is not
    // submitted. When a refusal is set, it decides the failure.
    struct Shot {
        const char* name;
        bool codeMode;
        std::optional<StationErrorKind> refusal;
        bool unexpected;
    };
    const Shot shots[] = {
        { "register-code", true, std::nullopt, false },
        { "register-staff", false, std::nullopt, false },
        { "register-label-taken", true, StationErrorKind::labelTaken, false },
        { "register-bad-code", true, StationErrorKind::badCode, false },
        { "register-already-station", true, StationErrorKind::alreadyStation, false },
        { "register-wrong-platform", true, StationErrorKind::wrongPlatform, false },
        { "register-offline", true, StationErrorKind::offline, false },
        { "register-failed", true, std::nullopt, true },
        { "register-staff-failed", false, StationErrorKind::other, false },
    };
    for (const Language& l : kLanguages)
        for (const Size& size : kSizes)
            for (const Shot& shot : shots) {
                open(l, size);
                host->show();
                // Holds the shot by reference, which is sound because the array outlives each
                // dialog.
                StationRegisterAction action = [&shot](StationRegisterRequest) {
                    return shot.refusal ? refuseWith(*shot.refusal) : failUnexpectedly();
                };
                // The code and the mode flag go together: code mode opens with a code filled in,
                // staff mode with none.
                auto* dialog = new StationRegisterDialog(&host->root,
                    shot.codeMode ? std::optional<QString>(u"AB12CD34"_s) : std::nullopt, shot.codeMode,
                    action);
                dialog->show();
                type(dialog, u"station_register_label"_s, u"Kasa główna przy wejściu"_s);
                if (shot.refusal || shot.unexpected) {
                    runTask(dialog->submit());
                    // After a failure the dialog must accept input again, or the user could not
                    // correct the entry and retry.
                    EXPECT_FALSE(dialog->isBusy()) << shot.name;
                }
                shoot(dialog, state(QString::fromLatin1(shot.name), l, size));
                // Deleted before the next open() takes down the host. Deleting a child also
                // removes it from its parent, so it is not deleted twice.
                delete dialog;
            }
}

TEST_F(StationSetupGallery, PinSetupAndHelperActivation)
{
    for (const Language& l : kLanguages)
        for (const Size& size : kSizes) {
            open(l, size);
            auto* setup = host->add(new StationPinSetupScreen({}, {}, &host->root));
            host->show();
            shoot(&host->root, state(u"pin-setup-empty"_s, l, size));
            // Both fields get the same PIN, so the refusal pictured is about its simplicity and
            // not about a mismatch.
            type(setup, u"station_setup_pin"_s, u"123456"_s);
            type(setup, u"station_setup_again"_s, u"123456"_s);
            runTask(setup->submitPinSetup());
            shoot(&host->root, state(u"pin-setup-too-simple"_s, l, size));

            makeStation();
            // A helper without a PIN is the one who needs activation. The long surname tries the
            // layout at the narrow size.
            const QJsonObject helper { { u"kind"_s, u"helper"_s }, { u"helper_id"_s, u"h-1"_s },
                { u"first_name"_s, u"Aleksandra"_s }, { u"last_name"_s, u"Wiśniewska-Brzęczyszczykiewicz"_s },
                { u"role"_s, u"helper"_s }, { u"has_pin"_s, false } };
            // The answer must be in place before station() below, whose state is expected to hold
            // this list of people.
            server.onRpc(u"quarn_station_people"_s, stationfx::people({ helper }));
            open(l, size);
            host->show();
            auto controller = station();
            // Stops here with a clear failure; otherwise std::get would throw on another state.
            ASSERT_TRUE(std::holds_alternative<StationPickPerson>(controller->state()));
            const StationPerson person = std::get<StationPickPerson>(controller->state()).people.first();
            auto* dialog = new HelperActivationDialog(&host->root, controller, person);
            dialog->show();
            shoot(dialog, state(u"helper-code"_s, l, size));
            // Four characters, half of the full code typed next, to picture the refusal in the
            // code step.
            type(dialog, u"station_helper_code"_s, u"AB12"_s);
            dialog->checkCode();
            shoot(dialog, state(u"helper-code-short"_s, l, size));
            type(dialog, u"station_helper_code"_s, u"AB12CD34"_s);
            // With the full code the dialog goes on to the PIN step, where the two PIN fields are
            // filled.
            dialog->checkCode();
            shoot(dialog, state(u"helper-pin"_s, l, size));
            type(dialog, u"station_helper_pin"_s, u"482915"_s);
            // Differs from the first entry in the last digit only.
            type(dialog, u"station_helper_again"_s, u"482916"_s);
            runTask(dialog->submitHelperActivation());
            shoot(dialog, state(u"helper-pin-mismatch"_s, l, size));
            server.onRpc(u"quarn_station_helper_set_pin"_s, stationfx::refusal(u"pin_held"_s));
            // Both fields are typed again, so the step does not depend on what the dialog kept
            // after the mismatch. The PINs now agree and the server's refusal is what gets
            // pictured.
            type(dialog, u"station_helper_pin"_s, u"482915"_s);
            type(dialog, u"station_helper_again"_s, u"482915"_s);
            runTask(dialog->submitHelperActivation());
            shoot(dialog, state(u"helper-pin-held"_s, l, size));
            delete dialog;
            // The next round begins with the PIN set-up screen, which is pictured before a station
            // is made.
            config->setStationClient(nullptr);
        }
}
