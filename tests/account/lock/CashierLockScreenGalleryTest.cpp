// The cash desk's lock screen in its states, in Polish and German at a phone's and a desk's width:
// build/screenshots/cashier_lock-<state>-<language>-<width>.png, checked for what a user sees.

#include "account/AuthStateController.h"
#include "account/lock/CashierLockController.h"
#include "account/lock/CashierLockScreen.h"
#include "account/lock/FingerprintService.h"
#include "core/store/KvStore.h"
#include "core/store/StoredKeys.h"
#include "kit/theme/LodanThemeScope.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/Themes.h"
#include "l10n/LocalizationScope.h"
#include "support/ScreenChecks.h"
#include "support/ScriptedAuthService.h"
#include "support/ScriptedAuthenticator.h"
#include "support/WaitUntil.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Two languages, two sizes and three states make twelve pictures. Each pass builds its own
// services, controllers and window, so a state reached in one pass can't show up in the next.
TEST(CashierLockScreenGallery, EveryStateInPolishAndGerman)
{
    // The state is reached from a screen whose prompt is already open; shows holds the object name
    // of the widget that must be visible afterwards.
    struct State {
        const char* name;
        std::function<void(CashierLockScreen&, ScriptedAuthenticator&)> reach;
        const char* shows;
    };
    const State states[] = {
        // The prompt that opened by itself: the reader waits for a finger.
        { "verifying", [](CashierLockScreen&, ScriptedAuthenticator&) {}, "quarn_lock_reason" },
        { "error",
            [](CashierLockScreen& screen, ScriptedAuthenticator& authenticator) {
                // The loop left the delay at 60 s. The verify started by unlock below has to
                // answer within the wait, so the delay is cut first.
                authenticator.delay = 1ms;
                screen.findChild<QPushButton*>(u"quarn_lock_cancel"_s)->click();
                // The prompt that opened by itself has to be over before unlock starts a new one.
                // A failed ASSERT in here leaves the lambda, not the test body.
                ASSERT_TRUE(waitUntil([&] { return !screen.isBusy(); }));
                // With no match set, the second verify ends in the error text because the finger
                // was refused and not because of the cancel above.
                authenticator.match = false;
                screen.unlock(false);
                ASSERT_TRUE(waitUntil([&] { return !screen.isBusy(); }));
            },
            "quarn_lock_error" },
        { "logout_confirm",
            [](CashierLockScreen& screen, ScriptedAuthenticator& authenticator) {
                authenticator.delay = 1ms;
                screen.findChild<QPushButton*>(u"quarn_lock_cancel"_s)->click();
                ASSERT_TRUE(waitUntil([&] { return !screen.isBusy(); }));
                screen.findChild<QPushButton*>(u"quarn_lock_logout"_s)->click();
            },
            "quarn_lock_logout_confirm" },
    };
    for (const auto& [language, code] :
        { std::pair { QLocale::Polish, "pl" }, std::pair { QLocale::German, "de" } }) {
        for (const QSize size : { QSize(360, 740), QSize(1280, 800) }) {
            for (const State& state : states) {
                SCOPED_TRACE(std::string(state.name) + " " + code + " " + std::to_string(size.width()));
                // kvRemove works on a store that no pass owns, so a lock written in one pass would
                // still be there when the next one starts.
                kvRemove(QString::fromLatin1(kCashierLockKey));
                auto service = std::make_shared<ScriptedAuthService>();
                // The long double name with Polish letters also has to fit the 360 pixel width;
                // its first part is what the wait below looks for in the label.
                service->displayName = u"Małgorzata Szczepańska-Wiśniewska"_s;
                auto auth = std::make_shared<AuthStateController>(service);
                service->signInAs(u"user-1"_s);
                auto authenticator = std::make_shared<ScriptedAuthenticator>();
                CashierLockController::Dependencies deps;
                deps.auth = auth;
                deps.fingerprint = std::make_shared<FingerprintService>(authenticator);
                auto controller = CashierLockController::create(std::move(deps));
                // Availability and label arrive while events are processed. The screen is built
                // after both, so that the prompt can open and the name is there to be pictured.
                ASSERT_TRUE(waitUntil([&] {
                    return controller->state().fingerprintAvailable && auth->state().label
                        && auth->state().label->startsWith(u"Małgorzata"_s);
                }));
                // The verify that opens by itself waits long enough to be pictured.
                authenticator->delay = 60s;

                // Declared after the controllers, the window is destroyed before them, and the
                // screen goes with it while they still exist.
                QWidget window;
                window.resize(size);
                // Texts and theme are put on the window before the screen is created beneath it.
                new LocalizationScope(QLocale(language), LocalizationScope::allCatalogues(), &window);
                kit::setWidgetTheme(&window, kit::buildQuarnDarkTheme());
                auto* layout = new QVBoxLayout(&window);
                layout->setContentsMargins(0, 0, 0, 0);
                auto* screen = new CashierLockScreen(controller, auth, &window);
                layout->addWidget(new kit::LodanThemeScope(screen, kit::LodanThemeVariant::ciemny, &window));
                window.show();
                ASSERT_TRUE(waitUntil([&] { return screen->isBusy(); })) << "the prompt opens by itself";
                state.reach(*screen, *authenticator);
                // Lets the layout and the shown widgets settle before they are looked up and
                // pictured.
                QApplication::processEvents();
                auto* shown = screen->findChild<QWidget*>(QString::fromLatin1(state.shows));
                ASSERT_TRUE(shown);
                EXPECT_TRUE(shown->isVisible());
                // For the error state in Polish at the phone's width the name becomes
                // error-pl-360.
                EXPECT_TRUE(screenshotLooksRight(&window, u"cashier_lock"_s,
                    u"%1-%2-%3"_s.arg(QString::fromLatin1(state.name), QString::fromLatin1(code))
                        .arg(size.width())));
                // In the verifying state the 60 s verify is still pending here, so it is ended
                // before the controller and the window go.
                controller->cancelFingerprint();
                controller->dispose();
            }
        }
    }
}

} // namespace
