// The sign-in and second-factor screens over the real sign-in service on FakeBackend: what each
// step checks before it calls, what a failure leaves in the fields, when starting over is offered,
// and the QR code that an authenticator app must be able to read at any screen scale.

#include "account/AccountMfaScreen.h"
#include "account/AccountSignInScreen.h"
#include "account/AuthProviders.h"
#include "account/AuthService.h"
#include "camera/CodeDecoding.h"
#include "core/backend/BackendClient.h"
#include "core/scope/AppScope.h"
#include "kit/paint/QrCodeView.h"
#include "kit/theme/Themes.h"
#include "kit/venue/KitTextField.h"
#include "support/FakeAuthService.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The server comes first because the service is built on it; the host comes last, so its widgets
// are destroyed before the scope and the service they use.
struct AccountScreens : ::testing::Test {
    FakeBackend server;
    FakeAuthService auth { server };
    FakeAuthUser user;
    std::shared_ptr<BackendClient> client = BackendClient::create(server.url(), u"publishable"_s);
    std::shared_ptr<AuthService> service = std::make_shared<BackendAuthService>(client);
    std::unique_ptr<AppScope> scope;
    KitTestHost host { kit::buildQuarnLightTheme(), { 500, 900 } };

    // The settings are attached to the root before a test adds a screen, and the address given
    // here decides who gets the password step.
    void SetUp() override
    {
        SignInConfig config;
        config.reviewAccountEmail = u"review@example.org"_s;
        scope = std::make_unique<AppScope>(std::vector { signInConfigProvider.overrideWithValue(config) });
        scope->attach(&host.root);
    }
    // The host is shown as well, since Qt reports a widget as invisible until its window is shown.
    AccountSignInScreen* signIn()
    {
        auto* screen = host.add(new AccountSignInScreen(service, u"quarn"_s, {}, &host.root));
        host.show();
        return screen;
    }
    // The screen begins preparing by itself, so the session and the server's replies must be in
    // place before this call, and a test waits for isBusy() to end.
    AccountMfaScreen* mfa()
    {
        auto* screen = host.add(new AccountMfaScreen(
            service, [] {}, u"quarn"_s, u"intro"_s, &host.root));
        host.show();
        return screen;
    }
    // Gives the service a session; the token reply has to be prepared before the sign-in asks for
    // it.
    void signInUser()
    {
        auth.tokenGranted(FakeAuthService::session(user, u"s1"_s));
        runTask(service->signInWithPassword(u"anna.nowak@example.org"_s, u"pw"_s));
    }
    template<class W = QWidget> W* find(const QString& key) { return host.root.findChild<W*>(key); }
    QLineEdit* field(const QString& key) { return find<kit::KitTextField>(key)->lineEdit(); }
    // A widget that does not exist counts as not visible, so a false answer alone does not prove
    // that it is there and hidden.
    bool visible(const QString& key)
    {
        QWidget* widget = find(key);
        return widget && widget->isVisible();
    }
    const AccountLocalizations& texts() { return accountLocalizationsOf(&host.root); }
};

} // namespace

TEST_F(AccountScreens, EachStepChecksItsInputBeforeAnyCall)
{
    AccountSignInScreen* screen = signIn();
    // Nothing has been typed and no reply is prepared: the empty address has to be caught by the
    // screen.
    runTask(screen->sendCode());
    EXPECT_EQ(screen->error(), texts().enterYourEmailAddress());

    auth.codeSent();
    field(u"quarn_login_email"_s)->setText(u"anna.nowak@example.org"_s);
    runTask(screen->sendCode());
    ASSERT_TRUE(screen->isCodeStep());
    EXPECT_FALSE(screen->error());
    EXPECT_EQ(
        find<QLabel>(u"quarn_login_sent_to"_s)->text(), texts().weSentACodeTo(u"anna.nowak@example.org"_s));

    // Typed key by key, because the filter works on input: the letter and the space are dropped
    // and five digits remain, one too few for the check that follows.
    QTest::keyClicks(field(u"quarn_login_code"_s), u"12a3 45"_s);
    EXPECT_EQ(field(u"quarn_login_code"_s)->text(), u"12345"_s) << "the code field takes digits only";
    runTask(screen->verify());
    EXPECT_EQ(screen->error(), texts().enterThe6DigitCode());
    // The error text alone would not show whether a request went out, so the recorded requests are
    // checked too.
    EXPECT_TRUE(auth.requestsTo(u"verify"_s).isEmpty()) << "a short code is never sent";
}

TEST_F(AccountScreens, ARefusedCodeEmptiesOnlyTheCodeAndTheAddressSurvivesAChange)
{
    AccountSignInScreen* screen = signIn();
    auth.codeSent();
    field(u"quarn_login_email"_s)->setText(u"anna.nowak@example.org"_s);
    runTask(screen->sendCode());
    // A wrong code: the "email" and the "magiclink" verification are both refused.
    auth.codeRefused(403, u"otp_expired"_s);
    auth.codeRefused(403, u"otp_expired"_s);
    field(u"quarn_login_code"_s)->setText(u"123456"_s);
    runTask(screen->verify());
    EXPECT_EQ(screen->error(), texts().thisCodeDoesNotWorkIt2());
    // The refused code is cleared for a new try, while the address stays.
    EXPECT_TRUE(field(u"quarn_login_code"_s)->text().isEmpty());
    EXPECT_TRUE(visible(u"quarn_login_error"_s));
    EXPECT_EQ(field(u"quarn_login_email"_s)->text(), u"anna.nowak@example.org"_s);

    // A second request for a code, made from the code step, runs into the rate limit; the step
    // must survive it.
    server.once(
        FakeAuthService::path(u"otp"_s), FakeAuthService::refusal(429, u"over_email_send_rate_limit"_s));
    runTask(screen->sendCode());
    EXPECT_EQ(screen->error(), texts().tooManyAttemptsTryAgainIn());
    EXPECT_TRUE(screen->isCodeStep()) << "a failure never changes the step";
}

TEST_F(AccountScreens, TheReviewAccountsWrongPasswordAndTheWayBackToTheAddress)
{
    AccountSignInScreen* screen = signIn();
    // Blanks around the address and capital letters still match the configured review account, and
    // the password step opens with no sent code prepared.
    field(u"quarn_login_email"_s)->setText(u" REVIEW@example.org "_s);
    runTask(screen->sendCode());
    ASSERT_TRUE(screen->isPasswordMode());
    EXPECT_TRUE(visible(u"quarn_login_password"_s));
    // There is no code to send again when a password is asked for.
    EXPECT_FALSE(visible(u"quarn_login_resend"_s));

    auth.tokenRefused(400, u"invalid_credentials"_s);
    field(u"quarn_login_password"_s)->setText(u"wrong"_s);
    runTask(screen->verify());
    EXPECT_EQ(screen->error(), texts().wrongPassword());
    EXPECT_TRUE(field(u"quarn_login_password"_s)->text().isEmpty());

    QTest::mouseClick(find<QPushButton>(u"quarn_login_change_email"_s), Qt::LeftButton);
    EXPECT_FALSE(screen->isCodeStep());
    EXPECT_FALSE(screen->error());
    // Going back keeps the address just as it was typed, blanks and capitals included: only the
    // comparison ignores them. The error and the password are cleared.
    EXPECT_EQ(field(u"quarn_login_email"_s)->text(), u" REVIEW@example.org "_s);
    EXPECT_TRUE(field(u"quarn_login_email"_s)->isEnabled());
    EXPECT_TRUE(field(u"quarn_login_password"_s)->text().isEmpty());
}

TEST_F(AccountScreens, AFailedFirstPreparationLeavesOnlyLogOutAFailedStartOverOffersItAgain)
{
    signInUser();
    // Prepared after the sign-in and before the screen exists, so the screen's first request for
    // the user meets the failure.
    server.once(FakeAuthService::path(u"user"_s), FakeReply::raw(502, "bad gateway"));
    AccountMfaScreen* screen = mfa();
    ASSERT_TRUE(waitUntil([&] { return !screen->isBusy(); }));
    EXPECT_EQ(screen->error(), texts().noConnectionToTheServer());
    EXPECT_FALSE(screen->isEnrolling());
    // No factor is known after the failure, so there is nothing a code could confirm and both the
    // field and the button stay off.
    EXPECT_FALSE(field(u"quarn_mfa_code"_s)->isEnabled());
    EXPECT_FALSE(find<QPushButton>(u"quarn_mfa_confirm"_s)->isEnabled());
    EXPECT_FALSE(visible(u"quarn_mfa_restart"_s)) << "confirm mode never offers a new QR code";
    EXPECT_TRUE(find<QPushButton>(u"quarn_mfa_logout"_s)->isEnabled());

    // A set-up that then fails to start over stays in set-up and offers it again at once.
    auth.currentUser(user);
    // The user carries no factor, so the next preparation enrols one and the screen changes from
    // confirming to set-up.
    auth.factorEnrolled(u"f-1"_s, u"otpauth://totp/Zelmor:anna?secret=ABC"_s, u"ABC"_s);
    runTask(screen->prepareMfa());
    ASSERT_TRUE(screen->isEnrolling());
    EXPECT_FALSE(visible(u"quarn_mfa_restart"_s));
    server.once(FakeAuthService::path(u"user"_s), FakeReply::raw(502, "bad gateway"));
    runTask(screen->prepareMfa());
    EXPECT_TRUE(screen->isEnrolling());
    // The failed second preparation has dropped the old factor, so no code can be confirmed
    // against it; a new start is the way on and has to be offered without any wrong code first.
    EXPECT_FALSE(screen->factorId());
    EXPECT_TRUE(visible(u"quarn_mfa_restart"_s));
}

// The picture is read back with the application's own decoder, so drawing and reading are checked
// together.
TEST(QrCodeView, DecodesToItsAddressAtEveryScaleInPureBlackAndWhite)
{
    const QString address
        = u"otpauth://totp/Zelmor:anna.nowak%40example.org?secret=JBDUJ6KNLOQU7WGFHDTLU1RE&issuer=Zelmor"
          "&image=https%3A%2F%2Fzelmor.example%2Ficon.png"_s;
    // A code of 200 with a margin of 16 on both sides is 232 wide.
    const kit::QrCodeView view(address, 200, 16);
    for (const qreal scale : { 1.0, 1.25, 1.5, 2.0, 3.0 }) {
        SCOPED_TRACE(scale);
        const QImage image = view.render(scale);
        // At 1.25 that is 290 pixels, at 1.5 it is 348.
        EXPECT_EQ(image.width(), qRound(232 * scale));
        // The list must hold exactly one entry, so a second, false find fails as well.
        EXPECT_EQ(decodeCodesInImage(image), QList<std::optional<QString>> { address });
        // Crisp: no grey from smoothing, and a white quiet zone all round.
        bool twoTones = true;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // The mask removes the alpha byte, leaving just the colour to compare.
                const QRgb pixel = image.pixel(x, y) & 0xffffff;
                // Gathered in one flag, so smoothing gives one failure per scale and not one per
                // pixel.
                twoTones = twoTones && (pixel == 0 || pixel == 0xffffff);
            }
        EXPECT_TRUE(twoTones);
        const int quiet = qFloor(16 * scale);
        for (int i = 0; i < image.width(); ++i)
            for (const QPoint at : { QPoint(i, quiet - 1), QPoint(quiet - 1, i),
                     QPoint(i, image.height() - quiet), QPoint(image.width() - quiet, i) })
                ASSERT_EQ(image.pixel(at) & 0xffffff, 0xffffffu) << at.x() << "," << at.y();
    }
}
