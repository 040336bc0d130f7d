#include "kiosk/entrance/ExitEntrance.h"

#include "core/errors/ErrorReporter.h"
#include "core/rpc/KioskErrors.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/entrance/PassNoticeText.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/dialogs/KitSnackBar.h"
#include "l10n/LocalizationScope.h"

#include <QPointer>
#include <QWidget>

using namespace std::chrono_literals;

namespace {

// A refusal outside the known codes would otherwise end the exit unseen: the staff member is told
// that the code does not work, and the refusal is reported. Other failures pass on.
QuarnRedeemResult refusedRedemption(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const KioskRequestRefusedError& e) {
        reportError(QStringLiteral("quarn_entrance.exit"), e);
    }
    QuarnRedeemResult result;
    result.notice = PassEndNotice::badCode;
    return result;
}

} // namespace

QCoro::Task<void> exitEntranceWithCode(QWidget* context, EntranceServices services)
{
    if (!services.scanner || !services.pass)
        co_return;
    QPointer<QWidget> screen(context);
    const std::optional<QString> code = co_await services.scanner(context);
    if (!code || !screen)
        co_return;
    QuarnRedeemResult redeemed;
    std::exception_ptr error;
    try {
        QuarnRedeemResult result = co_await services.pass->redeemQuarnCode(*code);
        redeemed = std::move(result);
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        redeemed = refusedRedemption(error);
    if (!screen)
        co_return;
    // Held by its own pointer across the waits below, not by a reference into its scope.
    const std::shared_ptr<const AppLocalizations> textsHeld = sharedAppLocalizationsOf(screen.data());
    const AppLocalizations& texts = *textsHeld;
    if (!redeemed.pass) {
        const QString text
            = noticeText(texts, redeemed.notice.value_or(PassEndNotice::error)).value_or(QString());
        kit::showSnackBar(screen.data(), text, 4s, QStringLiteral("quarn_entrance_exit_error"));
        co_return;
    }
    const std::optional<bool> endHere
        = co_await kit::showQuarnConfirm(texts.switchToTheNewAccess(), texts.endWorkOnThisDevice(),
            screen.data(), texts.whatShouldThisDeviceDo(), texts.codeAccepted(), true);
    if (endHere.value_or(false))
        co_await services.pass->logOutRedeemedPass(*redeemed.pass);
    else
        co_await services.pass->adoptRedeemedPass(*redeemed.pass);
}
