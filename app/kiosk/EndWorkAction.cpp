/*
 * Runs the end-of-work dialogue as one coroutine: flush the queue, count what is left, ask once or
 * twice, log out. The widget can vanish during a wait, so it is watched through a QPointer and
 * tested before the next step, while both controllers are held by shared pointers. Without a yes
 * to the last question logOutPass is not called.
 */
#include "kiosk/EndWorkAction.h"

#include "core/scope/AppScope.h"
#include "kiosk/AxisWidgets.h"
#include "kiosk/PassProviders.h"
#include "kiosk/QuarnAxisController.h"
#include "kiosk/QuarnPassController.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "l10n/LocalizationScope.h"

#include <QPointer>
#include <QWidget>

QCoro::Task<void> confirmLeaveQuarnMode(QWidget* context)
{
    QPointer<QWidget> screen(context);
    const std::shared_ptr<QuarnAxisController> controller = axisControllerOf(context);
    const std::shared_ptr<QuarnPassController> passes = AppScope::of(context).read(quarnPassProvider);
    co_await controller->requestQueueFlush();
    // Counted after the flush, so only what was not delivered remains; entries that the delivery
    // loop skips as stuck are in this number too.
    const int unsent = int(controller->state().ownEntries.size());
    if (!screen)
        co_return;
    // Held by its own pointer across the waits below, not by a reference into its scope.
    const std::shared_ptr<const AppLocalizations> textsHeld = sharedAppLocalizationsOf(context);
    const AppLocalizations& texts = *textsHeld;
    if (unsent == 0) {
        const QString cancel = texts.cancel();
        const QString confirm = texts.yesEnd();
        const QString message
            = passes->stationMode() ? texts.youWillGoBackToChoosing() : texts.endWorkOnThisDeviceTo();
        const QString title = texts.endWork();
        const std::optional<bool> ended
            = co_await kit::showQuarnConfirm(cancel, confirm, context, message, title, true);
        if (ended.value_or(false) && screen)
            co_await passes->logOutPass();
        co_return;
    }
    const QString endAnyway = texts.endAnyway();
    const QString stay = texts.stayAndSend();
    const QString warning = texts.unsentEntriesWarning(unsent);
    const QString title = texts.endWork();
    // The buttons swap roles here: confirm means stay, so true stops the action, while any other
    // answer only leads on to the second question.
    const std::optional<bool> stays
        = co_await kit::showQuarnConfirm(endAnyway, stay, context, warning, title);
    if (stays.value_or(false) || !screen)
        co_return;
    // The entries are not thrown away: they stay stored under their owner and go out when that
    // person works on this device again. The second question says so.
    const QString cancel = texts.cancel();
    const QString confirm = texts.yesEnd();
    const QString keptMessage = texts.theseRoundsWillNotReachThe();
    const QString keptTitle = texts.endWithoutSending();
    const std::optional<bool> ended
        = co_await kit::showQuarnConfirm(cancel, confirm, context, keptMessage, keptTitle, true);
    // Here a missing answer means no, so closing both dialogs unanswered leaves the person at
    // work.
    if (ended.value_or(false) && screen)
        co_await passes->logOutPass();
}
