// The program against a server whose connection fails its TLS check: the sign-in tells the person
// the connection is not secure, not that there is no connection.
#include "flows/ProgramFlowFixture.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "l10n/LocalizationScope.h"
#include "support/TlsRefusingServer.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

struct NotSecureSignInFlow : ProgramFlowFixture {
    TlsRefusingServer refusing;
};

TEST_F(NotSecureSignInFlow, TheSignInSaysTheConnectionIsNotSecure)
{
    ProgramOptions options;
    options.backend = AppConfig { u"prod"_s, refusing.url().toString(), u"publishable"_s };
    options.keyStore = keys;
    options.preferences = preferences;
    options.locale = locale;
    program = Program::start(std::move(options));
    QApplication::setActiveWindow(&window());

    auto* field = waitFor(u"quarn_login_email"_s);
    ASSERT_TRUE(field);
    QLineEdit* edit = field->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    edit->setText(u"anna.nowak@example.org"_s);
    click(u"quarn_login_send"_s);
    auto* error = waitFor<kit::ZelmorNotice>(u"quarn_login_error"_s);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->texts().value(0), accountLocalizationsOf(error).theConnectionToTheServerIsNot());
}

} // namespace
