// A connection that fails its TLS check (a network that puts its own certificate in the way) is
// refused, and every text that tells of a failed connection says that the connection is not secure,
// never that there is none: the venue screens, the entrance and the firing line, the station, the
// sign-in and the support message, each over the real road to the server.
#include "account/SignInFailure.h"
#include "account/SignInTexts.h"
#include "core/backend/AuthClient.h"
#include "core/backend/BackendClient.h"
#include "core/errors/NetworkErrors.h"
#include "core/rpc/CallWrappers.h"
#include "core/rpc/StationServerError.h"
#include "kiosk/AxisFailures.h"
#include "kiosk/AxisOutcomeText.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/entrance/KioskFailure.h"
#include "kiosk/entrance/PassNoticeText.h"
#include "l10n/AccountLocalizations.h"
#include "l10n/AppLocalizations.h"
#include "l10n/VenueErrorText.h"
#include "l10n/VenueLocalizations.h"
#include "shell/support/SupportMessage.h"
#include "station/StationRegisterDialog.h"
#include "station/StationTexts.h"
#include "support/KitTestHost.h"
#include "support/MemoryKeyStore.h"
#include "support/TaskRunner.h"
#include "support/TlsRefusingServer.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

struct NotSecureConnection : ::testing::Test {
    TlsRefusingServer refusing;
    std::shared_ptr<BackendClient> client = BackendClient::create(refusing.url(), u"publishable"_s);
    KitTestHost host;

    const AppLocalizations& app() const { return appLocalizationsOf(&host.root); }

    static void expectNotSecure(const std::exception_ptr& failure, const char* where)
    {
        ASSERT_TRUE(failure) << where;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            EXPECT_EQ(connectionProblemOf(e), ConnectionProblem::notSecure)
                << where << ": " << errorText(e).toStdString();
        }
    }
};

TEST_F(NotSecureConnection, EveryTextOfAFailedConnectionSaysItIsNotSecure)
{
    const QString kiosk = app().theConnectionToTheServerIsNot();

    // The venue screens.
    const std::exception_ptr venueCall = failureOf(client->rpc(u"lodan_venue_pool"_s, {}));
    expectNotSecure(venueCall, "venue call");
    try {
        std::rethrow_exception(venueCall);
    } catch (const std::exception& e) {
        const VenueLocalizations& venue = venueLocalizationsOf(&host.root);
        EXPECT_EQ(venueErrorText(venue, e), venue.theConnectionToTheServerIsNot());
    }

    // The entrance and the firing line; the firing line keeps its entries as it does offline.
    const QuarnRpcClient kioskClient { callWithUserClient(client), 10s };
    const std::exception_ptr kioskCall = failureOf(callQuarnRpc(kioskClient, u"quarn_sections"_s, {}));
    expectNotSecure(kioskCall, "kiosk call");
    EXPECT_EQ(kioskFailureText(app(), classifyKioskFailure(kioskCall)), kiosk);
    EXPECT_EQ(axisOutcomeText(app(), classifyActionFailure(kioskCall, true).message), kiosk);
    const ShotFailure shot = classifyShotFailure(kioskCall, false);
    EXPECT_EQ(shot.action, ShotFailureAction::offline);
    EXPECT_TRUE(shot.notSecure);

    // A code redeemed at the start screen.
    QuarnPassController::Dependencies deps;
    deps.kiosk = kioskClient;
    deps.store = std::make_shared<MemoryKeyStore>();
    const auto passes = QuarnPassController::create(std::move(deps));
    const QuarnRedeemResult redeemed = runTask(passes->redeemQuarnCode(u"ABC123"_s));
    EXPECT_EQ(redeemed.notice, PassEndNotice::notSecure);
    EXPECT_EQ(noticeText(app(), redeemed.notice), kiosk);

    // The station.
    const StationRpcClient stationClient { callWithUserClient(client), 10s };
    const std::optional<StationServerError> station
        = failureAs<StationServerError>(callStationRpc(stationClient, u"quarn_station_context"_s, {}));
    ASSERT_TRUE(station);
    EXPECT_EQ(connectionProblemOf(*station), ConnectionProblem::notSecure);
    EXPECT_EQ(station->kind(), StationErrorKind::offline) << "the station goes on as it does offline";
    EXPECT_EQ(stationErrorText(&host.root, *station), kiosk);
    EXPECT_EQ(stationRegisterErrorText(&host.root, *station), kiosk);

    // The sign-in.
    const std::exception_ptr signIn
        = failureOf(client->auth().signInWithOtp(u"anna.nowak@example.org"_s, {}, false));
    expectNotSecure(signIn, "sign-in");
    try {
        std::rethrow_exception(signIn);
    } catch (const std::exception& e) {
        const std::optional<SignInFailureKind> kind = signInFailureKindOf(e);
        ASSERT_EQ(kind, SignInFailureKind::notSecure);
        const AccountLocalizations& account = accountLocalizationsOf(&host.root);
        EXPECT_EQ(
            signInFailureText(account, *kind, SignInStep::sendCode), account.theConnectionToTheServerIsNot());
    }

    // The support message.
    SupportMessage message;
    message.message = u"The till hangs."_s;
    const std::optional<SupportSendFailure> support
        = failureAs<SupportSendFailure>(sendSupportMessage(client, message, 10s));
    ASSERT_TRUE(support);
    EXPECT_EQ(support->kind(), SupportSendFailureKind::notSecure);
}

} // namespace
