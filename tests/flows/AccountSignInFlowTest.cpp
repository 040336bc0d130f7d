// A person signs in with their account in the program's window: the e-mail and its code, the second factor
// (confirmed, or set up with a QR code), the review account's password, then the clubs and the chosen club's
// venue shell.

#include "account/AuthProviders.h"
#include "account/SignInConfig.h"
#include "core/errors/ErrorReporter.h"
#include "flows/StationProgramFixture.h"
#include "kit/paint/QrCodeView.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The address in the form the service must receive: signInWithCode types it with a space at either
// end and compares the sent request with this.
constexpr auto kEmail = "anna.nowak@example.org";

// One entry of the organisation list in the app_my_context answer. The defaults make an ordinary
// club; a test passes kind or demo only where that difference matters.
QJsonObject club(const QString& id, const QString& name, const QString& kind = u"club"_s, bool demo = false)
{
    return { { u"org_id"_s, id }, { u"name"_s, name }, { u"kind"_s, kind }, { u"is_demo"_s, demo } };
}

// Tests prepare user, lists and auth before open(), since the program starts there. Entries in
// lists may also change later, because the venue answer is looked up anew for each request.
struct AccountSignInFlow : StationProgramFixture {
    FakeAuthUser user;
    // The answer of each organisation's venue list.
    QHash<QString, FakeReply> lists;
    // Filled by the sink that open() installs after the program has started, and searched in
    // TearDown.
    QStringList reports;

    void SetUp() override
    {
        StationProgramFixture::SetUp();
        // The demo club stands first here although it is expected last on screen, so the test of
        // the offered clubs proves the ordering rather than repeating the server's.
        server.onRpc(u"app_my_context"_s,
            QJsonObject { { u"first_name"_s, u"Anna"_s }, { u"last_name"_s, u"Nowak"_s },
                { u"organizations"_s,
                    QJsonArray { club(u"demo"_s, u"Demo Club"_s, u"club"_s, true),
                        club(u"t-1"_s, u"Trainer"_s, u"trainer"_s), club(u"c-1"_s, u"Range One"_s),
                        club(u"c-2"_s, u"Range Two"_s) } } });
        lists.insert(u"demo"_s, rank(1));
        // The trainer's organisation has the same rank 3 as c-1, so a low rank cannot be the
        // reason it is missing from the offer.
        lists.insert(u"t-1"_s, rank(3));
        lists.insert(u"c-1"_s, rank(3));
        lists.insert(u"c-2"_s, rank(1));
        // The answer is chosen by the p_org of the request. An organisation without an entry in
        // lists gets rank 0, still with the one venue.
        server.respondRpc(u"lodan_venue_list"_s, [this](const FakeRequest& request) {
            return lists.value(request.json().value(u"p_org"_s).toString(), rank(0));
        });
    }
    void TearDown() override
    {
        StationProgramFixture::TearDown();
        // The sink's lambda holds this fixture's pointer, so it must be gone before the fixture is
        // destroyed. Clearing it after the base TearDown still lets lines reported during shutdown
        // reach the check.
        appErrorReporter().setSink({});
        // Whatever was reported on the way, no address, code, password or secret went with it.
        for (const QString& line : reports)
            for (const char* secret :
                { "anna.nowak", "review@", "123456", "654321", "pass word", "JBSWY3DP" })
                EXPECT_FALSE(line.contains(QLatin1StringView(secret), Qt::CaseInsensitive))
                    << line.toStdString();
    }

    // The program with a review account among its build settings.
    void open()
    {
        SignInConfig config;
        config.reviewAccountEmail = u"review@example.org"_s;
        // Set before startProgram(), so that the program already starts with the review address in
        // its configuration.
        standIns = { signInConfigProvider.overrideWithValue(config) };
        startProgram();
        appErrorReporter().setSink([this](const QString& line) { reports << line; });
    }

    // Every answer carries the same venue, so two organisations answered through this helper
    // differ in rank alone.
    static FakeReply rank(int value)
    {
        return FakeReply::json(QJsonObject { { u"rank"_s, value },
            { u"venues"_s,
                QJsonArray { QJsonObject { { u"venue_id"_s, u"ven-1"_s }, { u"name"_s, u"Hall"_s } } } } });
    }
    // The key belongs to the surrounding KitTextField, not to the line edit inside it. The result
    // is null while no such field is shown, so wait for the key before sending keystrokes to it.
    QLineEdit* field(const QString& key) const
    {
        auto* holder = shown<kit::KitTextField>(key);
        return holder ? holder->lineEdit() : nullptr;
    }
    // Typed where the user left the field.
    void typeOn(const QString& key, const QString& text)
    {
        // An ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(waitFor(key)) << key.toStdString();
        QLineEdit* edit = field(key);
        ASSERT_TRUE(edit) << key.toStdString();
        // Nothing is cleared first, so the text joins whatever the field holds. After a refused
        // code, the next one comes out right only if the screen has emptied the field.
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    void press(const QString& key)
    {
        // The button must be on screen already, as only its becoming enabled is waited for; call
        // waitFor first if it appears late. A click on a disabled button would have no effect.
        auto* button = shown<QAbstractButton>(key);
        ASSERT_TRUE(button) << key.toStdString();
        ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); })) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // E-mail, Enter, the code from the e-mail: the session the service then hands out.
    void signInWithCode(const QJsonObject& session)
    {
        // Both answers are prepared before any typing, so they are ready when Enter sends the
        // requests.
        auth.codeSent();
        auth.codeAccepted(session);
        ASSERT_TRUE(waitFor(u"quarn_login_email"_s));
        typeOn(u"quarn_login_email"_s, u"  anna.nowak@example.org "_s);
        QTest::keyClick(field(u"quarn_login_email"_s), Qt::Key_Return);
        ASSERT_TRUE(waitFor(u"quarn_login_code"_s));
        EXPECT_EQ(auth.last(u"otp"_s).json().value(u"email"_s), kEmail) << "the address is sent trimmed";
        EXPECT_TRUE(field(u"quarn_login_code"_s)->hasFocus()) << "the code field is next";
        typeOn(u"quarn_login_code"_s, u"123456"_s);
        QTest::keyClick(field(u"quarn_login_code"_s), Qt::Key_Return);
    }
    // Repeated requests stay in the list, which lets a test see that a club was asked for twice.
    QStringList venueListsAskedFor() const
    {
        QStringList out;
        for (const FakeRequest& request : server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_list"_s)))
            out.append(request.json().value(u"p_org"_s).toString());
        return out;
    }
};

} // namespace

TEST_F(AccountSignInFlow, ACodeFromTheEmailLeadsToTheClubsAndTheChosenClubsShell)
{
    open();
    signInWithCode(FakeAuthService::session(user, u"s1"_s));

    ASSERT_TRUE(waitFor(u"quarn_cashier_clubs"_s));
    EXPECT_EQ(auth.last(u"verify"_s).json().value(u"token"_s), u"123456"_s);
    QStringList offered;
    for (QPushButton* button : shown(u"quarn_cashier_clubs"_s)->findChildren<QPushButton*>())
        offered.append(button->objectName());
    EXPECT_EQ(offered, (QStringList { "quarn_club_c-1", "quarn_club_c-2", "quarn_club_demo" }))
        << "the demo club comes last, the trainer's organisation is not offered";
    // The trainer's organisation is left out by its kind alone, before its venues are requested.
    EXPECT_FALSE(venueListsAskedFor().contains(u"t-1"_s));

    press(u"quarn_club_c-1"_s);
    ASSERT_TRUE(waitFor(u"quarn_cashier_venue_c-1"_s));
    EXPECT_TRUE(waitFor(u"venue-tab-pool"_s));
    EXPECT_TRUE(waitFor(u"venue-tab-settings"_s)) << "rank 3 offers every tab";

    // Logging out from the rail asks first; no keeps the user signed in.
    for (const char* answer : { "quarn_confirm_cancel", "quarn_confirm_ok" }) {
        // Cancel has to come first, because confirming ends the session and takes the logout
        // button away with it.
        press(u"quarn_cashier_logout"_s);
        ASSERT_TRUE(waitForDialog());
        click(QString::fromLatin1(answer));
        ASSERT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); }));
        if (answer == std::string("quarn_confirm_cancel")) {
            // Pending events run first, so that a logout wrongly started by the cancel button has
            // a chance to show up in the requests.
            QApplication::processEvents();
            EXPECT_TRUE(auth.requestsTo(u"logout"_s).isEmpty());
            EXPECT_TRUE(shown(u"quarn_cashier_venue_c-1"_s));
        }
    }
    ASSERT_TRUE(waitFor(u"quarn_login_email"_s));
    EXPECT_EQ(auth.requestsTo(u"logout"_s).size(), 1);
}

TEST_F(AccountSignInFlow, AVerifiedFactorIsAskedForBeforeTheClubs)
{
    // Set before user is passed to currentUser and session, so that both describe the same
    // verified factor.
    user.factors = QJsonArray { FakeAuthService::factor(u"f-1"_s, u"totp"_s, u"verified"_s) };
    auth.currentUser(user);
    open();
    signInWithCode(FakeAuthService::session(user, u"s1"_s, u"aal1"_s));

    ASSERT_TRUE(waitFor(u"AccountMfaScreen"_s)) << "the second factor comes before any club";
    EXPECT_FALSE(shown(u"quarn_cashier_screen"_s));
    // press() would fail at once on a button that is not there yet, so this wait covers both its
    // appearance and its becoming enabled.
    ASSERT_TRUE(waitUntil([&] {
        return shown<QPushButton>(u"quarn_mfa_confirm"_s)
            && shown<QPushButton>(u"quarn_mfa_confirm"_s)->isEnabled();
    }));
    EXPECT_FALSE(shown(u"quarn_mfa_qr"_s)) << "a confirmed factor shows no QR code";

    // The challenge id issued here must come back with the code, which the last check of this test
    // confirms.
    auth.challengeIssued(u"f-1"_s, u"ch-1"_s);
    auth.factorVerified(u"f-1"_s, FakeAuthService::session(user, u"s2"_s, u"aal2"_s));
    typeOn(u"quarn_mfa_code"_s, u"654321"_s);
    QTest::keyClick(field(u"quarn_mfa_code"_s), Qt::Key_Return);
    ASSERT_TRUE(waitFor(u"quarn_cashier_clubs"_s));
    const QJsonObject sent = auth.last(u"factors/f-1/verify"_s).json();
    EXPECT_EQ(sent.value(u"code"_s), u"654321"_s);
    EXPECT_EQ(sent.value(u"challenge_id"_s), u"ch-1"_s);
}

TEST_F(AccountSignInFlow, AClubThatAsksForTheSecondFactorLeadsToItsSetUp)
{
    // The only club withholds its venues until the session proves a second factor.
    server.onRpc(u"app_my_context"_s,
        QJsonObject { { u"organizations"_s, QJsonArray { club(u"c-1"_s, u"Range One"_s) } } });
    lists.insert(u"c-1"_s, FakeReply::databaseError(u"mfa_required"_s, 403));
    // This user has no factor, so the flow goes to set-up with a QR code instead of asking for an
    // existing factor's code.
    auth.currentUser(user);
    const QString uri
        = u"otpauth://totp/Zelmor:anna.nowak%40example.org?secret=JBFHX9CSUMMI2IFV&issuer=Zelmor"_s;
    auth.factorEnrolled(u"f-new"_s, uri, u"JBFHX9CSUMMI2IFV"_s);
    open();
    signInWithCode(FakeAuthService::session(user, u"s1"_s));

    ASSERT_TRUE(waitFor(u"quarn_mfa_qr"_s)) << "the club must not silently vanish";
    // The visible secret is split into groups of four for copying by eye, while the accessible
    // name keeps the sixteen characters unbroken.
    EXPECT_EQ(shown<QLabel>(u"quarn_mfa_secret"_s)->text(), u"JBSW Y3DP EHPK 3PXP"_s);
    EXPECT_EQ(shown<QLabel>(u"quarn_mfa_secret"_s)->accessibleName(), u"JBFHX9CSUMMI2IFV"_s);
    EXPECT_TRUE(shown<kit::QrCodeView>(u"quarn_mfa_qr"_s)->property("payload").toString().startsWith(uri));

    // Two wrong codes: only after the second is starting over offered.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // Each attempt gets its own challenge: ch-1 and ch-2 are refused here, and ch-3 below is
        // accepted.
        auth.challengeIssued(u"f-new"_s, u"ch-%1"_s.arg(attempt));
        auth.factorRefused(u"f-new"_s, 422, u"mfa_verification_failed"_s);
        typeOn(u"quarn_mfa_code"_s, u"000000"_s);
        press(u"quarn_mfa_confirm"_s);
        ASSERT_TRUE(waitFor(u"quarn_mfa_error"_s));
        ASSERT_TRUE(waitUntil([&] { return field(u"quarn_mfa_code"_s)->isEnabled(); }));
        EXPECT_TRUE(field(u"quarn_mfa_code"_s)->text().isEmpty());
        EXPECT_EQ(shown(u"quarn_mfa_restart"_s) != nullptr, attempt == 2) << attempt;
    }

    // The club's answer must change before the right code is sent, or the repeated request would
    // meet mfa_required again.
    lists.insert(u"c-1"_s, rank(1));
    auth.challengeIssued(u"f-new"_s, u"ch-3"_s);
    auth.factorVerified(u"f-new"_s, FakeAuthService::session(user, u"s2"_s, u"aal2"_s));
    typeOn(u"quarn_mfa_code"_s, u"123456"_s);
    press(u"quarn_mfa_confirm"_s);
    // The one club opens by itself, its venue list asked again under the proven session.
    ASSERT_TRUE(waitFor(u"quarn_cashier_venue_c-1"_s));
    // The first request was refused with mfa_required and the second followed the accepted code;
    // the two wrong codes caused none.
    EXPECT_EQ(venueListsAskedFor(), (QStringList { "c-1", "c-1" }));
}

TEST_F(AccountSignInFlow, TheReviewAccountSignsInWithItsPasswordAndNoEmail)
{
    auth.tokenGranted(FakeAuthService::session(user, u"s1"_s));
    open();
    ASSERT_TRUE(waitFor(u"quarn_login_email"_s));
    // Under the form: the other ways in and where accounts are made.
    for (const QString& key :
        { u"quarn_login_use_code"_s, u"quarn_login_station_code"_s, u"quarn_login_open_lodan"_s })
        EXPECT_TRUE(shown(key)) << key.toStdString();
    typeOn(u"quarn_login_email"_s, u"Review@Example.org"_s);
    press(u"quarn_login_send"_s);
    ASSERT_TRUE(waitFor(u"quarn_login_password"_s));
    EXPECT_FALSE(shown(u"quarn_login_resend"_s));
    EXPECT_FALSE(shown(u"quarn_login_code"_s));
    // The trailing space is deliberate: unlike the e-mail address, the password must reach the
    // service untrimmed.
    typeOn(u"quarn_login_password"_s, u"pass word "_s);
    QTest::keyClick(field(u"quarn_login_password"_s), Qt::Key_Return);
    ASSERT_TRUE(waitFor(u"quarn_cashier_screen"_s));
    EXPECT_TRUE(auth.requestsTo(u"otp"_s).isEmpty()) << "no e-mail for the review account";
    EXPECT_EQ(auth.last(u"token"_s).json().value(u"password"_s), u"pass word "_s) << "sent as typed";
}

TEST_F(AccountSignInFlow, AtAStationTheAccountSignInCanBeCancelledAndThenLeadsToTheClubs)
{
    // The station is registered before the program starts, so it opens on the station's login
    // instead of the account form.
    registeredStation({ stationfx::person(u"p-1"_s) });
    open();
    ASSERT_TRUE(waitFor(u"station_login_account"_s));
    press(u"station_login_account"_s);
    ASSERT_TRUE(waitFor(u"quarn_login_email"_s));
    ASSERT_TRUE(shown(u"station_login_cancel"_s)) << "a station's account sign-in offers the way back";
    EXPECT_FALSE(shown(u"quarn_login_use_code"_s));
    press(u"station_login_cancel"_s);
    ASSERT_TRUE(waitFor(u"station_login_account"_s));

    // Going in a second time shows that cancelling left the account sign-in usable.
    press(u"station_login_account"_s);
    ASSERT_TRUE(waitFor(u"station_login_cancel"_s));
    signInWithCode(FakeAuthService::session(user, u"s1"_s));
    EXPECT_TRUE(waitFor(u"quarn_cashier_clubs"_s));
}
