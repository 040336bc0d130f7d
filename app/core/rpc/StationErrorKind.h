#pragma once

#include <QString>

#include <optional>

// The kinds of station failure, declared in the order of the station's code table; offline and
// other are made by the call wrapper, never by a code.
enum class StationErrorKind {
    stationRevoked,
    stationExpired,
    stationSuspended,
    noShift,
    locked,
    pinInvalid,
    pinLocked,
    badChallenge,
    badToken,
    notAllowed,
    notStation,
    badCode,
    badLabel,
    labelTaken,
    alreadyStation,
    venueDisabled,
    rateLimited,
    pinHeld,
    afterHours,
    wrongPlatform,
    offline,
    other,
};

QString stationErrorKindName(StationErrorKind kind);

// The kind of a server code: the code is trimmed, and the first table key that equals it or that
// it begins with, followed by ":", gives the kind. None for an unknown or absent code.
std::optional<StationErrorKind> stationErrorKindFromCode(const std::optional<QString>& code);
