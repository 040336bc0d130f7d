// The program started as the host starts it: the signed-in staff member's cash desk, and the rail's
// Contact dialog, a top-level window over the program's window, opened and closed each way.
#include "flows/ProgramFlowFixture.h"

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

} // namespace
