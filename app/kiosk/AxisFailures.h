#pragma once

#include "core/rpc/KioskErrors.h"
#include "kiosk/AxisState.h"

#include <exception>
#include <optional>

// How the firing line answers the failures of its server calls.

// What the delivery loop does after a failed quarn_shot_add.
enum class ShotFailureAction {
    passRefused, // hand the refusal to the pass controller; the loop ends
    dropLane, // send the entry again without its lane
    accessOff, // count an attempt, block the pair, show accessOff once per cycle
    drop, // drop the entry with the message, reload the visit's totals
    offline, // the loop ends
    pause, // the server asked to wait: pause deliveries; the loop ends
    attempt, // count an attempt and block the pair
};

struct ShotFailure {
    ShotFailureAction action = ShotFailureAction::attempt;
    AxisEntryOutcome message = AxisEntryOutcome::rejected; // for drop
    PassRefusalReason reason = PassRefusalReason::revoked; // for passRefused
    // For offline: the connection failed its certificate check; the entries wait as they do offline.
    bool notSecure = false;
};

// A failure that is not a std::exception is thrown again: it is a fault for the caller to see.
ShotFailure classifyShotFailure(const std::exception_ptr& failure, bool entryHasLane);

// The answer to a failed leave (leaving true) or lane change.
struct AxisActionFailure {
    std::optional<PassRefusalReason> refused;
    AxisEntryOutcome message = AxisEntryOutcome::failed;
    // A refusal the screen cannot explain: reload the list.
    bool refresh = false;
};

AxisActionFailure classifyActionFailure(const std::exception_ptr& failure, bool leaving);
