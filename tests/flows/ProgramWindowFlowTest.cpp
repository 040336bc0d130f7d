// The program started as the host starts it: the signed-in staff member's cash desk, and the rail's
// Contact dialog, a top-level window over the program's window, opened and closed each way.
#include "flows/ProgramFlowFixture.h"
#include "kit/theme/ThemeContext.h"

#include <QPlainTextEdit>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

struct ProgramWindowFlow : ProgramFlowFixture { };

TEST_F(ProgramWindowFlow, ContactOpensFromTheRailAndClosesEveryWay)
{
    server.on(u"/functions/v1/support-message"_s, FakeReply::json(QJsonObject { { u"ok"_s, true } }));
    startSignedIn();

    // Cancel, Escape: closed, nothing sent.
    for (const auto close : { +[](ProgramWindowFlow& f) { f.click(u"quarn_contact_cancel"_s); },
             +[](ProgramWindowFlow& f) { f.pressKey(Qt::Key_Escape); } }) {
        click(u"quarn_nav_contact"_s);
        QDialog* dialog = waitForDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->objectName(), u"quarn_contact_dialog"_s);
        EXPECT_TRUE(dialog->isWindow());
        close(*this);
        ASSERT_TRUE(waitUntilNoDialog());
    }
    EXPECT_TRUE(server.requestsTo(u"/functions/v1/support-message"_s).isEmpty());
}

// Contact opened over the venue shell looks like the rail it opened from, shows a refused send in
// view and keeps the message for another try; a sent message closes with its own button.
TEST_F(ProgramWindowFlow, ContactTakesTheRailsLookAndShowsARefusal)
{
    const QString path = u"/functions/v1/support-message"_s;
    server.once(path, FakeReply::json(QJsonObject { { u"error"_s, u"slow down"_s } }, 429));
    server.on(path, FakeReply::json(QJsonObject { { u"ok"_s, true } }));
    startSignedIn();
    ASSERT_TRUE(waitFor(u"venue-tab-pool"_s)) << "the venue's rail";

    click(u"quarn_nav_contact"_s);
    QDialog* dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    QWidget* rail = shown(u"quarn_nav_rail"_s);
    ASSERT_TRUE(rail);
    EXPECT_EQ(kit::themeOf(dialog), kit::themeOf(rail)) << "the dialog takes the look of the rail";
    EXPECT_EQ(kit::lodanColorsOf(dialog).surface, kit::lodanColorsOf(rail).surface);

    auto* message = dialog->findChild<QPlainTextEdit*>(u"quarn_contact_message"_s);
    ASSERT_TRUE(message);
    QTest::keyClicks(message, u"The receipt printer stops after one line."_s);
    click(u"quarn_contact_send"_s);
    QWidget* error = waitFor(u"quarn_contact_error"_s);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->visibleRegion().isEmpty()) << "the refusal is in view";
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    EXPECT_EQ(message->toPlainText(), u"The receipt printer stops after one line."_s);

    click(u"quarn_contact_send"_s);
    click(u"quarn_contact_close"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    EXPECT_EQ(server.requestsTo(path).size(), 2);
    const QJsonObject sent = server.requestsTo(path).last().json();
    EXPECT_EQ(sent.value(u"org_id"_s), u"c-1"_s);
    EXPECT_EQ(sent.value(u"venue_id"_s), u"ven-1"_s);
}

} // namespace
