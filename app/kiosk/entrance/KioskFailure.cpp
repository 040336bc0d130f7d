/*
 * Turns a caught exception into a plain value, and that value into a message, so that callers
 * branch on data instead of exception types. A null pointer gives the default value, whose kind is
 * also `other`; only the pointer itself tells success from an unsorted failure.
 */
#include "kiosk/entrance/KioskFailure.h"

#include "core/errors/NetworkErrors.h"
#include "kiosk/entrance/PassNoticeText.h"

KioskFailure classifyKioskFailure(const std::exception_ptr& error)
{
    KioskFailure failure;
    if (!error)
        return failure;
    try {
        std::rethrow_exception(error);
    } catch (const PassRefusedError& e) {
        failure.kind = KioskFailure::Kind::passRefused;
        failure.reason = e.reason();
    } catch (const KioskOfflineError&) {
        failure.kind = KioskFailure::Kind::offline;
    } catch (const KioskRequestRefusedError& e) {
        failure.kind = KioskFailure::Kind::refused;
        failure.code = e.code();
    } catch (const KioskServerError& e) {
        failure.kind = KioskFailure::Kind::server;
        failure.code = e.code();
        failure.retryLater = isRetryLaterCode(e);
        failure.notSecure = connectionProblemOf(e) == ConnectionProblem::notSecure;
    } catch (...) {
        failure.kind = KioskFailure::Kind::other;
    }
    return failure;
}

QString kioskFailureText(const AppLocalizations& texts, const KioskFailure& failure)
{
    if (failure.kind == KioskFailure::Kind::offline)
        return kioskOfflineText(texts);
    // Checked before the busy text, so a failed certificate check is named even if the code also
    // allows a retry. Refused and unsorted failures end in the generic text.
    if (failure.notSecure)
        return kioskNotSecureText(texts);
    if (failure.kind == KioskFailure::Kind::server && failure.retryLater)
        return kioskRetryLaterText(texts);
    return kioskErrorText(texts);
}
