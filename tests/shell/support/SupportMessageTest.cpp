/*
 * Covers a support message at two levels: sendSupportMessage against a FakeBackend, for the
 * request body and the mapping of replies to failure kinds, and the dialog against a scripted
 * sender, for what the user sees and can press. SupportDialogTest records what the dialog hands
 * over and can hold or fail the send, so its tests choose the moment and the kind of the answer.
 */
#include "shell/support/SupportMessage.h"

#include "core/backend/BackendClient.h"
#include "shell/support/SupportMessageDialog.h"
#include "support/FakeBackend.h"
#include "support/HeldAwait.h"
#include "support/KitTestHost.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString supportPath = u"/functions/v1/support-message"_s;

struct SupportSendTest : ::testing::Test {
    FakeBackend server;
    std::shared_ptr<BackendClient> client = BackendClient::create(server.url(), u"publishable"_s);

    SupportMessage message(
        std::optional<QString> org = std::nullopt, std::optional<QString> venue = std::nullopt)
    {
        // The text has blanks at both ends; the payload test expects it without them, which shows
        // that sending trims it.
        return { SupportMessageKind::problem, u"  The printer is stuck  "_s, u"1.2.0+7"_s, platformName(),
            org, venue };
    }
};

} // namespace

TEST_F(SupportSendTest, ThePayloadNamesTheRealPlatformAndLeavesOutWhatIsUnknown)
{
    server.on(supportPath, FakeReply::json(QJsonObject { { u"ok"_s, true } }));
    runTask(sendSupportMessage(client, message(u"org-1"_s, u"ven-1"_s)));
    const FakeRequest sent = server.lastRequestTo(supportPath);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_TRUE(sent.header("content-type").startsWith("application/json"));
#if defined(Q_OS_LINUX)
    const QString expectedPlatform = u"linux"_s;
#elif defined(Q_OS_WIN)
    const QString expectedPlatform = u"windows"_s;
#else
    const QString expectedPlatform = platformName();
#endif
    EXPECT_EQ(sent.json(),
        (QJsonObject { { u"app"_s, u"quarn"_s }, { u"kind"_s, u"problem"_s },
            { u"message"_s, u"The printer is stuck"_s }, { u"app_version"_s, u"1.2.0+7"_s },
            { u"platform"_s, expectedPlatform }, { u"org_id"_s, u"org-1"_s },
            { u"venue_id"_s, u"ven-1"_s } }));

    SupportMessage bare = message();
    // Organisation and venue are already unset by default; with the version unset too, the three
    // keys must be absent, not present with null.
    bare.appVersion.reset();
    runTask(sendSupportMessage(client, bare));
    const QJsonObject body = server.lastRequestTo(supportPath).json();
    EXPECT_FALSE(body.contains(u"org_id"_s));
    EXPECT_FALSE(body.contains(u"venue_id"_s));
    EXPECT_FALSE(body.contains(u"app_version"_s));
}

TEST_F(SupportSendTest, EveryReplyEndsAsSuccessOrOneFailureKind)
{
    struct Case {
        const char* name;
        FakeReply reply;
        std::optional<SupportSendFailureKind> failure;
    };
    // The x-relay-error header turns an otherwise successful reply into a failure only with the
    // value "true". A held reply runs into the 2 s limit given below and counts as offline, while
    // a dropped connection counts as other.
    const Case cases[] = {
        { "2xx", FakeReply::raw(204, ""), std::nullopt },
        { "relay said no", FakeReply::json(QJsonObject {}).withHeader("x-relay-error", "true"),
            SupportSendFailureKind::other },
        { "relay header not true", FakeReply::json(QJsonObject {}).withHeader("x-relay-error", "false"),
            std::nullopt },
        { "429", FakeReply::json(QJsonObject {}, 429), SupportSendFailureKind::tooMany },
        { "500", FakeReply::json(QJsonObject {}, 500), SupportSendFailureKind::other },
        { "no answer in time", FakeReply::json(QJsonObject {}).held(),
            SupportSendFailureKind::offline },
        // A request that failed on its way comes back without a status, which reads as other.
        { "connection dropped", FakeReply::dropped(), SupportSendFailureKind::other },
    };
    for (const Case& c : cases) {
        // Queued for a single request, so each row gets its own reply.
        server.once(supportPath, c.reply);
        // Long enough for any answer on a loaded machine; the late one is never answered.
        const std::exception_ptr error = failureOf(sendSupportMessage(client, message(), 2s));
        if (!c.failure) {
            EXPECT_FALSE(error) << c.name;
            continue;
        }
        // Rethrown to look at the type. The check for an error has to come first, because
        // rethrowing a null exception_ptr is undefined.
        try {
            ASSERT_TRUE(error) << c.name;
            std::rethrow_exception(error);
        } catch (const SupportSendFailure& failure) {
            EXPECT_EQ(failure.kind(), *c.failure) << c.name;
            EXPECT_TRUE(failure.text().startsWith(u"QuarnSupportFailure("_s));
        } catch (...) {
            ADD_FAILURE() << c.name << ": another failure";
        }
    }
    // Nobody answers at all: not sent for want of a connection.
    auto nowhere = BackendClient::create(FakeBackend::closedPortUrl(), u"publishable"_s);
    const auto failure = failureAs<SupportSendFailure>(sendSupportMessage(nowhere, message(), 2s));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), SupportSendFailureKind::offline);
}

namespace {

struct SupportDialogTest : ::testing::Test {
    KitTestHost host { kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { 900, 700 } };
    QList<SupportMessage> sent;
    std::optional<SupportSendFailureKind> failWith;
    bool holdSend = false;
    // Filled when holdSend parks a send; the test resumes it to let that send finish.
    std::coroutine_handle<> held;
    SupportMessageDialog* dialog = nullptr;

    SupportMessageDialog* open(std::optional<QString> email = u"anna@example.org"_s)
    {
        host.show();
        SupportMessageDialog::Sender sender;
        sender.appVersion = []() -> QCoro::Task<std::optional<QString>> { co_return u"1.0.0"_s; };
        // The message is recorded before the send can be held or fail, so the list counts
        // attempts, not successes.
        sender.send = [this](SupportMessage message) -> QCoro::Task<void> {
            sent << message;
            if (holdSend)
                co_await HeldAwait { held };
            if (failWith)
                throw SupportSendFailure(*failWith);
        };
        sender.email = email;
        sender.platform = u"linux"_s;
        dialog = new SupportMessageDialog(&host.root, u"org-1"_s, std::nullopt, sender);
        dialog->show();
        return dialog;
    }
    template<class W = QWidget> W* find(const char* key) const
    {
        // Null if no child of type W has that object name. The default QWidget is enough for
        // visibility, enabled state and clicks; reading text needs the real class.
        return dialog->findChild<W*>(QString::fromLatin1(key));
    }
    void type(const QString& text) { find<QPlainTextEdit>("quarn_contact_message")->setPlainText(text); }
    // Runs before the members are destroyed, so the dialog goes before host. Its parent is
    // host.root, and deleting a child takes it off the parent's list, so it is not deleted twice.
    // A test that has deleted the dialog itself must leave null here.
    ~SupportDialogTest() override { delete dialog; }
};

} // namespace

TEST_F(SupportDialogTest, SendNeedsTenCharactersAfterTrimming)
{
    open();
    struct Case {
        QString text;
        bool hint;
        bool enabled;
    };
    // Length is counted after trimming: nine digits between blanks are still too short, ten are
    // enough. The hint also appears for blanks alone, but not for an empty field.
    const Case cases[] = {
        { QString(), false, false },
        { u"   "_s, true, false },
        { u"   123456789   "_s, true, false },
        { u" 1234567890 "_s, false, true },
    };
    for (const Case& c : cases) {
        type(c.text);
        EXPECT_EQ(find("quarn_contact_short")->isVisible(), c.hint) << c.text.toStdString();
        EXPECT_EQ(find<QPushButton>("quarn_contact_send")->isEnabled(), c.enabled) << c.text.toStdString();
    }
    // Text above the limit is cut, not refused: of 2100 characters 2000 stay in the field.
    type(QString(2100, u'x'));
    EXPECT_EQ(find<QPlainTextEdit>("quarn_contact_message")->toPlainText().size(), 2000);
}

TEST_F(SupportDialogTest, ASentMessageOffersOnlyClosingAndNamesTheReplyAddress)
{
    open();
    EXPECT_TRUE(find<QLabel>("quarn_contact_note")->text().contains(u"anna@example.org"_s));
    QTest::mouseClick(find("quarn_contact_kind_other"), Qt::LeftButton);
    type(u"  Please call me back  "_s);
    // Held so that the state in the middle of a send can be checked; otherwise the scripted send
    // would end without a pause.
    holdSend = true;
    QTest::mouseClick(find("quarn_contact_send"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog->isSending(); }));
    EXPECT_EQ(find<QPushButton>("quarn_contact_send")->text(), appLocalizationsOf(&host.root).sending());
    EXPECT_FALSE(find("quarn_contact_send")->isEnabled());
    EXPECT_FALSE(find("quarn_contact_cancel")->isEnabled());
    EXPECT_FALSE(find("quarn_contact_message")->isEnabled());
    // A second press while sending sends nothing more.
    runTask(dialog->submit());
    ASSERT_TRUE(held);
    // The handle is cleared before the resume, since it must not be used again once the coroutine
    // has run on.
    std::exchange(held, {}).resume();
    ASSERT_TRUE(waitUntil([&] { return dialog->isSent(); }));
    // One entry in spite of the click and the extra submit().
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].kind, SupportMessageKind::other);
    EXPECT_EQ(sent[0].message, u"Please call me back"_s);
    EXPECT_EQ(sent[0].orgId, u"org-1"_s);
    EXPECT_FALSE(sent[0].venueId);
    EXPECT_EQ(sent[0].appVersion, u"1.0.0"_s);
    EXPECT_FALSE(dialog->isSending());
    EXPECT_TRUE(find("quarn_contact_sent")->isVisible());
    EXPECT_TRUE(find<QLabel>("quarn_contact_sent")->text().contains(u"anna@example.org"_s));
    EXPECT_TRUE(find("quarn_contact_close")->isVisible());
    EXPECT_FALSE(find("quarn_contact_send")->isVisible());
    EXPECT_FALSE(find("quarn_contact_message")->isVisible());
}

TEST_F(SupportDialogTest, AFailureKeepsTheTextAndSaysWhy)
{
    open(std::nullopt);
    const AppLocalizations& texts = appLocalizationsOf(&host.root);
    EXPECT_EQ(find<QLabel>("quarn_contact_note")->text(), texts.theReplyWillGoToYour());
    type(u"Something is wrong here"_s);
    for (const auto& [kind, expected] :
        { std::pair { SupportSendFailureKind::tooMany, texts.tooManyMessagesInAShort() },
            std::pair { SupportSendFailureKind::offline, texts.noConnectionTheMessageWasNot(QString()) },
            std::pair { SupportSendFailureKind::other, texts.couldNotSendTheMessageTry(QString()) } }) {
        // The three failures run one after another on the same dialog, so each round also shows
        // that the new reason replaces the one before and that a failed send can be tried again.
        failWith = kind;
        runTask(dialog->submit());
        EXPECT_EQ(dialog->failure(), kind);
        EXPECT_TRUE(find("quarn_contact_error")->isVisible());
        EXPECT_EQ(find<QLabel>("quarn_contact_error")->text(), expected);
        EXPECT_EQ(find<QPlainTextEdit>("quarn_contact_message")->toPlainText(), u"Something is wrong here"_s);
        EXPECT_TRUE(find("quarn_contact_send")->isEnabled());
    }
}

TEST_F(SupportDialogTest, ASendThatEndsAfterTheDialogClosedChangesNothing)
{
    open();
    type(u"Closing before the answer"_s);
    holdSend = true;
    QTest::mouseClick(find("quarn_contact_send"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog->isSending(); }));
    // Deleted while its send is held. The pointer must be null afterwards, or the fixture's
    // destructor would delete the dialog a second time.
    delete dialog;
    dialog = nullptr;
    // The send finishes on a dialog that is gone; nothing touches it.
    ASSERT_TRUE(held);
    std::exchange(held, {}).resume();
    // Recorded before the hold, so the message counts although the dialog was gone when the send
    // ended.
    EXPECT_EQ(sent.size(), 1);
}
