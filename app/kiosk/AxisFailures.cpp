/*
 * Sorts a caught exception into the step its caller takes next, by rethrowing it and matching its
 * type and then its error code. The delivery loop uses classifyShotFailure; classifyActionFailure
 * serves the calls that act on a visit and yields a message or a pass refusal instead of a loop
 * step. Both need a non-null exception_ptr, since rethrowing a null one is undefined.
 */
#include "kiosk/AxisFailures.h"

#include "core/errors/NetworkErrors.h"

using namespace Qt::StringLiterals;

namespace {

QString codeBeforeColon(const QString& code)
{
    // Codes may carry a detail after a colon: "bad_lane:7" gives "bad_lane", and a code without a
    // colon comes back whole.
    return code.section(u':', 0, 0);
}

} // namespace

ShotFailure classifyShotFailure(const std::exception_ptr& failure, bool entryHasLane)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PassRefusedError& e) {
        return { ShotFailureAction::passRefused, AxisEntryOutcome::rejected, e.reason() };
    } catch (const KioskRequestRefusedError& e) {
        const QString code = codeBeforeColon(e.code());
        // Only an entry that still has a lane can lose it. The same code for an entry without one
        // falls through to the plain drop below, so the loop cannot resend it forever.
        if (code == u"bad_lane"_s && entryHasLane)
            return { ShotFailureAction::dropLane };
        if (code == u"feature_off"_s)
            return { ShotFailureAction::accessOff };
        if (code == u"below_zero"_s)
            return { ShotFailureAction::drop, AxisEntryOutcome::belowZero };
        if (code == u"visit_left"_s || code == u"not_found"_s)
            return { ShotFailureAction::drop, AxisEntryOutcome::visitLeft };
        if (code == u"refund_required"_s)
            return { ShotFailureAction::drop, AxisEntryOutcome::refundRequired };
        return { ShotFailureAction::drop, AxisEntryOutcome::rejected };
    } catch (const KioskOfflineError&) {
        return { ShotFailureAction::offline };
    } catch (const KioskServerError& e) {
        // Checked before the retry codes, so a failed certificate check ends the loop without
        // costing the entry an attempt. The reason is only there to reach the last field of the
        // aggregate.
        if (connectionProblemOf(e) == ConnectionProblem::notSecure)
            return { ShotFailureAction::offline, AxisEntryOutcome::notSecure, PassRefusalReason::revoked,
                true };
        if (isRetryLaterCode(e))
            return { ShotFailureAction::pause };
        return { ShotFailureAction::attempt };
    } catch (const std::exception&) {
        return { ShotFailureAction::attempt };
    }
}

AxisActionFailure classifyActionFailure(const std::exception_ptr& failure, bool leaving)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PassRefusedError& e) {
        // The message keeps its default here; callers look at refused first.
        return { e.reason() };
    } catch (const KioskOfflineError&) {
        return { std::nullopt, AxisEntryOutcome::offline };
    } catch (const KioskServerError& e) {
        if (connectionProblemOf(e) == ConnectionProblem::notSecure)
            return { std::nullopt, AxisEntryOutcome::notSecure };
        return { std::nullopt, isRetryLaterCode(e) ? AxisEntryOutcome::tryLater : AxisEntryOutcome::failed };
    } catch (const KioskRequestRefusedError& e) {
        const QString code = codeBeforeColon(e.code());
        // An unpaid bill is an answer to leaving only. For a lane change the code ends as a plain
        // rejection with a reload.
        if (leaving && code == u"bill_unpaid"_s)
            return { std::nullopt, AxisEntryOutcome::billUnpaid };
        if (code == u"feature_off"_s)
            return { std::nullopt, AxisEntryOutcome::accessOff };
        return { std::nullopt, AxisEntryOutcome::rejected, true };
    } catch (const std::exception&) {
        return { std::nullopt, AxisEntryOutcome::failed };
    }
}
