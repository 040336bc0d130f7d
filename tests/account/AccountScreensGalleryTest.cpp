// Screens for review: the account sign-in and the second factor at each step and with each failure
// text, in Polish and German, light and dark, at a phone's and a desk's width:
// build/screenshots/account-<state>-<language>-<theme>-<width>.png, checked for what a user sees.

#include "account/AccountMfaScreen.h"
#include "account/AccountSignInScreen.h"
#include "account/AuthProviders.h"
#include "account/AuthService.h"
#include "account/QuarnLoginHint.h"
#include "core/backend/BackendClient.h"
#include "core/scope/AppScope.h"
#include "kit/theme/Themes.h"
#include "kit/venue/KitTextField.h"
#include "support/FakeAuthService.h"
#include "support/KitTestHost.h"
#include "support/ScreenChecks.h"
#include "support/WaitUntil.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fakes, the service and the screen behind one picture. The server stays first, since the
// members below are built on it. A run sets either signIn or mfa and leaves the other null, so a
// helper may be used only in states that show its screen.
struct Stage {
    FakeBackend server;
    FakeAuthService auth { server };
    FakeAuthUser user;
    std::shared_ptr<BackendClient> client = BackendClient::create(server.url(), u"publishable"_s);
    std::shared_ptr<AuthService> service = std::make_shared<BackendAuthService>(client);
    AccountSignInScreen* signIn = nullptr;
    AccountMfaScreen* mfa = nullptr;

    // The key is the widget's object name and must belong to a KitTextField on that screen,
    // because the result of the search is used directly.
    QLineEdit* field(QWidget* screen, const QString& key)
    {
        return screen->findChild<kit::KitTextField*>(key)->lineEdit();
    }
    // The fake's answer is prepared before sendCode() runs; the code step then has this long
    // address with Polish letters to show.
    void toCodeStep()
    {
        auth.codeSent();
        field(signIn, u"quarn_login_email"_s)->setText(u"małgorzata.szczepańska-wiśniewska@example.org"_s);
        runTask(signIn->sendCode());
    }
    // No sent code is prepared here: the address equals the configured review account, which leads
    // to the password step instead.
    void toPassword()
    {
        field(signIn, u"quarn_login_email"_s)->setText(u"review@example.org"_s);
        runTask(signIn->sendCode());
    }
    // The reply serves one request for a code, so the caller chooses the failure: a refusal with
    // an error code or a bare 502.
    void sendRefused(FakeReply reply)
    {
        server.once(FakeAuthService::path(u"otp"_s), std::move(reply));
        field(signIn, u"quarn_login_email"_s)->setText(u"anna.nowak@example.org"_s);
        runTask(signIn->sendCode());
    }
    // The user is given as it stands, with no factor added, so the screen goes into set-up and
    // enrols f-1. The key is passed twice, inside the address for the QR code and alone as text.
    void enrolled()
    {
        auth.currentUser(user);
        auth.factorEnrolled(u"f-1"_s,
            u"otpauth://totp/Zelmor:anna.nowak%40example.org?secret=JBDUJ6KNLOQU7WGFHDTLU1RE&issuer=Zelmor"_s,
            u"JBDUJ6KNLOQU7WGFHDTLU1RE"_s);
    }
    // The challenge is issued and its answer refused, both for f-1, the id used by the enrolled
    // and by the verified factor. Each call prepares its own pair, so it can be repeated.
    void wrongCode()
    {
        auth.challengeIssued(u"f-1"_s, u"ch"_s);
        auth.factorRefused(u"f-1"_s, 422, u"mfa_verification_failed"_s);
        field(mfa, u"quarn_mfa_code"_s)->setText(u"000000"_s);
        runTask(mfa->confirm());
    }
};

// One row of the gallery. The first function prepares the server before the screen is built, the
// second acts on the screen once it is shown; either may be empty. The last text names the widget
// that must be visible before the picture is taken.
struct State {
    const char* name;
    bool secondFactor;
    std::function<void(Stage&)> before;
    std::function<void(Stage&)> reach;
    const char* shows;
    // The hint under the form, as the signed-out start shows it.
    bool hint = false;
};

} // namespace

TEST(AccountScreensGallery, EveryStepAndFailureInPolishAndGermanLightAndDark)
{
    // The name goes into the picture's file name, so it has to be unique among the rows.
    const State states[] = {
        { "email", false, {}, {}, "quarn_login_open_lodan", true },
        { "email_missing", false, {}, [](Stage& s) { runTask(s.signIn->sendCode()); }, "quarn_login_error" },
        { "unknown_account", false, {},
            [](Stage& s) { s.sendRefused(FakeAuthService::refusal(422, u"otp_disabled"_s)); },
            "quarn_login_error" },
        { "offline", false, {}, [](Stage& s) { s.sendRefused(FakeReply::raw(502, "bad gateway")); },
            "quarn_login_error" },
        { "rate_limited", false, {},
            [](Stage& s) { s.sendRefused(FakeAuthService::refusal(429, u"over_email_send_rate_limit"_s)); },
            "quarn_login_error" },
        { "code", false, {}, [](Stage& s) { s.toCodeStep(); }, "quarn_login_code" },
        { "code_short", false, {},
            [](Stage& s) {
                s.toCodeStep();
                // Five digits are one short, so the screen reports the error itself and no answer
                // to a verification is prepared.
                s.field(s.signIn, u"quarn_login_code"_s)->setText(u"12345"_s);
                runTask(s.signIn->verify());
            },
            "quarn_login_error" },
        { "code_wrong", false, {},
            [](Stage& s) {
                s.toCodeStep();
                // One verify() makes two attempts, as "email" and as "magiclink", so a refusal is
                // prepared for each.
                s.auth.codeRefused(403, u"otp_expired"_s);
                s.auth.codeRefused(403, u"otp_expired"_s);
                s.field(s.signIn, u"quarn_login_code"_s)->setText(u"123456"_s);
                runTask(s.signIn->verify());
            },
            "quarn_login_error" },
        { "password", false, {}, [](Stage& s) { s.toPassword(); }, "quarn_login_password" },
        { "password_wrong", false, {},
            [](Stage& s) {
                s.toPassword();
                s.auth.tokenRefused(400, u"invalid_credentials"_s);
                s.field(s.signIn, u"quarn_login_password"_s)->setText(u"wrong"_s);
                runTask(s.signIn->verify());
            },
            "quarn_login_error" },
        { "mfa_confirm", true,
            [](Stage& s) {
                // The factor goes into a copy, so the stage's own user, from which the session is
                // made later, stays without it. A verified factor is what brings up the confirm
                // step instead of set-up.
                FakeAuthUser withFactor = s.user;
                withFactor.factors
                    = QJsonArray { FakeAuthService::factor(u"f-1"_s, u"totp"_s, u"verified"_s) };
                s.auth.currentUser(withFactor);
            },
            {}, "quarn_mfa_request" },
        { "mfa_confirm_wrong", true,
            [](Stage& s) {
                FakeAuthUser withFactor = s.user;
                withFactor.factors
                    = QJsonArray { FakeAuthService::factor(u"f-1"_s, u"totp"_s, u"verified"_s) };
                s.auth.currentUser(withFactor);
            },
            [](Stage& s) { s.wrongCode(); }, "quarn_mfa_error" },
        { "mfa_setup", true, [](Stage& s) { s.enrolled(); }, {}, "quarn_mfa_qr" },
        { "mfa_start_over", true, [](Stage& s) { s.enrolled(); },
            [](Stage& s) {
                // Two refused codes in a row during set-up, after which the button for starting
                // over is expected.
                s.wrongCode();
                s.wrongCode();
            },
            "quarn_mfa_restart" },
        { "mfa_offline", true,
            [](Stage& s) {
                // The failure is used up by the first request for the user, which has to be the
                // screen's own; the sign-in before it is answered by the token reply.
                s.server.once(FakeAuthService::path(u"user"_s), FakeReply::raw(502, "bad gateway"));
            },
            {}, "quarn_mfa_error" },
    };
    struct Theme {
        const char* name;
        kit::ThemePtr (*build)();
    };
    const Theme themes[] = { { "light", &kit::buildQuarnLightTheme }, { "dark", &kit::buildQuarnDarkTheme } };
    // Fifteen states in two languages, two themes and two widths make 120 pictures. The enum sets
    // the locale, the short text goes into the file name.
    for (const auto& [language, code] :
        { std::pair { QLocale::Polish, "pl" }, std::pair { QLocale::German, "de" } }) {
        for (const Theme& theme : themes) {
            for (const QSize size : { QSize(360, 800), QSize(1280, 800) }) {
                for (const State& state : states) {
                    SCOPED_TRACE(std::string(state.name) + " " + code + " " + theme.name + " "
                        + std::to_string(size.width()));
                    // A new stage for each picture keeps prepared replies and sessions from
                    // leaking into the next. The host is declared after the stage and the scope,
                    // so it is destroyed before the services its widgets use.
                    Stage stage;
                    SignInConfig config;
                    // Must be the address that toPassword() types.
                    config.reviewAccountEmail = u"review@example.org"_s;
                    AppScope scope({ signInConfigProvider.overrideWithValue(config) });
                    KitTestHost host(theme.build(), size);
                    host.scope->setLocale(QLocale(language));
                    host.layout->setContentsMargins(0, 0, 0, 0);
                    // The scope is attached before a screen is added, so the screen finds the
                    // sign-in settings from the start.
                    scope.attach(&host.root);
                    if (state.before)
                        state.before(stage);
                    if (state.secondFactor) {
                        // The second-factor screen needs a signed-in session, so a real password
                        // sign-in runs before it is built.
                        stage.auth.tokenGranted(FakeAuthService::session(stage.user, u"s1"_s));
                        runTask(stage.service->signInWithPassword(u"anna.nowak@example.org"_s, u"pw"_s));
                        stage.mfa = host.add(new AccountMfaScreen(
                            stage.service, [] {}, u"quarn"_s,
                            appLocalizationsOf(&host.root).theCashDeskIsProtectedBy(), &host.root));
                    } else {
                        // Left empty, the actions add nothing under the form; only a state with
                        // the hint fills them.
                        AccountSignInScreen::Actions actions;
                        if (state.hint)
                            actions = [&host](bool) -> QWidget* { return new QuarnLoginHint(&host.root); };
                        stage.signIn = host.add(
                            new AccountSignInScreen(stage.service, u"quarn"_s, actions, &host.root));
                    }
                    host.show();
                    // This screen starts its preparation by itself. Typing a code or taking the
                    // picture before that ends would catch a half-ready form.
                    if (stage.mfa)
                        ASSERT_TRUE(waitUntil([&] { return !stage.mfa->isBusy(); }));
                    if (state.reach)
                        state.reach(stage);
                    // Lets pending layout and paint events run before visibility is checked.
                    QApplication::processEvents();
                    auto* shown = host.root.findChild<QWidget*>(QString::fromLatin1(state.shows));
                    // A widget inside a hidden parent is not visible either, so the message tells
                    // a missing widget from a hidden one and adds the parent's state.
                    ASSERT_TRUE(shown && shown->isVisible())
                        << state.shows << " " << (shown ? "found" : "missing") << " "
                        << (shown && shown->parentWidget() ? shown->parentWidget()->isVisible() : false);
                    // The three texts fill the first places together and the width the last, as in
                    // mfa_setup-de-dark-360.
                    EXPECT_TRUE(screenshotLooksRight(&host.root, u"account"_s,
                        u"%1-%2-%3-%4"_s
                            .arg(QString::fromLatin1(state.name), QString::fromLatin1(code),
                                QString::fromLatin1(theme.name))
                            .arg(size.width())));
                }
            }
        }
    }
}
