/*
 * Translates the server's station codes into StationErrorKind and kinds into their names. The two
 * directions use separate tables: codes are searched by text, names are indexed by the enum's
 * numeric value.
 */
#include "core/rpc/StationErrorKind.h"

#include <array>
#include <utility>

namespace {

using K = StationErrorKind;

// Holds 21 codes for 20 kinds, since after_hours and station_after_hours both give afterHours. The
// array size is written out, so a new code needs a new count too.
constexpr std::array<std::pair<const char*, K>, 21> kCodeTable { {
    { "station_revoked", K::stationRevoked },
    { "station_expired", K::stationExpired },
    { "station_suspended", K::stationSuspended },
    { "station_no_shift", K::noShift },
    { "station_locked", K::locked },
    { "pin_invalid", K::pinInvalid },
    { "pin_locked", K::pinLocked },
    { "bad_challenge", K::badChallenge },
    { "bad_token", K::badToken },
    { "not_allowed", K::notAllowed },
    { "not_station", K::notStation },
    { "bad_code", K::badCode },
    { "bad_label", K::badLabel },
    { "label_taken", K::labelTaken },
    { "already_station", K::alreadyStation },
    { "venue_disabled", K::venueDisabled },
    { "rate_limited", K::rateLimited },
    { "pin_held", K::pinHeld },
    { "after_hours", K::afterHours },
    { "station_after_hours", K::afterHours },
    { "wrong_platform", K::wrongPlatform },
} };

} // namespace

QString stationErrorKindName(StationErrorKind kind)
{
    // Must keep the enum's declaration order and length, because the kind's value is the index:
    // noShift is 3 and picks the fourth name. A kind added to the enum alone would shift the names
    // or read past the end.
    static constexpr std::array<const char*, 22> names {
        "stationRevoked",
        "stationExpired",
        "stationSuspended",
        "noShift",
        "locked",
        "pinInvalid",
        "pinLocked",
        "badChallenge",
        "badToken",
        "notAllowed",
        "notStation",
        "badCode",
        "badLabel",
        "labelTaken",
        "alreadyStation",
        "venueDisabled",
        "rateLimited",
        "pinHeld",
        "afterHours",
        "wrongPlatform",
        "offline",
        "other",
    };
    return QString::fromLatin1(names[static_cast<size_t>(kind)]);
}

std::optional<StationErrorKind> stationErrorKindFromCode(const std::optional<QString>& code)
{
    if (!code)
        return std::nullopt;
    const QString trimmed = code->trimmed();
    for (const auto& [key, kind] : kCodeTable) {
        const QLatin1StringView k(key);
        // The colon check stops a key from matching a longer word. "pin_invalid:3" has ':' at
        // index 11, the key's length, and gives pinInvalid; "pin_invalidated" has 'a' there and
        // gives none. The comparison is case-sensitive.
        if (trimmed == k
            || (trimmed.startsWith(k) && trimmed.size() > k.size() && trimmed.at(k.size()) == u':'))
            return kind;
    }
    return std::nullopt;
}
