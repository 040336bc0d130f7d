/*
 * Translates between server codes, pass refusal reasons and their names, and tells which kiosk
 * failures are worth repeating. callQuarnRpc looks up a reply's code here first and throws
 * PassRefusedError on a match; that error then uses the reason's name in its text.
 */
#include "core/rpc/KioskErrors.h"

#include <array>
#include <utility>

QString passRefusalReasonName(PassRefusalReason reason)
{
    // Without a default label, compilers can warn when a new reason has no case here. A value
    // outside the enumeration falls through to the empty string.
    switch (reason) {
    case PassRefusalReason::revoked:
        return QStringLiteral("revoked");
    case PassRefusalReason::expired:
        return QStringLiteral("expired");
    case PassRefusalReason::replaced:
        return QStringLiteral("replaced");
    case PassRefusalReason::disabled:
        return QStringLiteral("disabled");
    case PassRefusalReason::inactive:
        return QStringLiteral("inactive");
    case PassRefusalReason::afterHours:
        return QStringLiteral("afterHours");
    case PassRefusalReason::shiftEnded:
        return QStringLiteral("shiftEnded");
    case PassRefusalReason::stationLocked:
        return QStringLiteral("stationLocked");
    case PassRefusalReason::stationBlocked:
        return QStringLiteral("stationBlocked");
    }
    return {};
}

std::optional<PassRefusalReason> passRefusalReasonFromCode(const QString& code)
{
    using R = PassRefusalReason;
    // Several codes share a reason, so a code cannot be recovered from it: `pass_expired` and
    // `after_closing` both give expired. The array size must match the rows, since a spare entry
    // would hold a null key that an empty code matches.
    static constexpr std::array<std::pair<const char*, R>, 14> table { {
        { "bad_pass", R::revoked },
        { "pass_expired", R::expired },
        { "after_closing", R::expired },
        { "pass_revoked", R::revoked },
        { "pass_replaced", R::replaced },
        { "venue_disabled", R::disabled },
        { "helper_inactive", R::inactive },
        { "staff_inactive", R::inactive },
        { "after_hours", R::afterHours },
        { "shift_ended", R::shiftEnded },
        { "station_locked", R::stationLocked },
        { "station_revoked", R::stationBlocked },
        { "station_expired", R::stationBlocked },
        { "station_suspended", R::stationBlocked },
    } };
    for (const auto& [key, reason] : table) {
        if (code == QLatin1StringView(key))
            return reason;
    }
    // No match is a normal outcome: callQuarnRpc then goes on to test the code for its other
    // errors.
    return std::nullopt;
}

bool isRetryLaterCode(const std::exception& error)
{
    // The pointer form of the cast gives null for an error of another class, so the result is
    // false and nothing is thrown; the null test must precede the calls to code().
    auto server = dynamic_cast<const KioskServerError*>(&error);
    return server
        && (server->code() == QLatin1StringView("rate_limited")
            || server->code() == QLatin1StringView("try_again"));
}
