#pragma once

#include "station/StationRecords.h"

#include <QList>

#include <optional>
#include <variant>

// The states of the computer's station; screens switch on the alternative.

// Not a station (station mode off, or no station client).
struct StationAbsent { };
// At start and after a claim, until the first context reply.
struct StationChecking { };
// The station is in order and nobody is on shift.
struct StationPickPerson {
    StationInfo station;
    QList<StationPerson> people; // in the server's order

    friend bool operator==(const StationPickPerson&, const StationPickPerson&) = default;
};
// The person of the shift works here.
struct StationUnlocked {
    StationInfo station;
    StationShift shift;
    qint64 lockMinutes = 5;
};
// A shift exists, and the station waits for its PIN.
struct StationLocked {
    StationInfo station;
    StationShift shift;
    bool biometricResume = false;
};
// The station may not be used; status is revoked, expired or suspended.
struct StationBlocked {
    StationStatus status = StationStatus::revoked;
    std::optional<StationInfo> station;
};
// The first check failed without blocking the station, mostly for want of a connection; notSecure:
// the connection failed its certificate check.
struct StationOffline {
    bool notSecure = false;
};

using StationSessionState = std::variant<StationAbsent, StationChecking, StationPickPerson, StationUnlocked,
    StationLocked, StationBlocked, StationOffline>;

// True for the states in which a person is on shift here (unlocked or locked).
inline bool isStationSessionActive(const StationSessionState& state)
{
    return std::holds_alternative<StationUnlocked>(state) || std::holds_alternative<StationLocked>(state);
}

// The station of the pick-person, unlocked, locked and blocked states.
std::optional<StationInfo> stationOfState(const StationSessionState& state);
