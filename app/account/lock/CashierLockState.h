#pragma once

// Whether the signed-in cash desk is locked, and how its lock can work here.
struct CashierLockState {
    bool locked = false;
    // The device's authenticator can unlock it now (a reader with an enrolled finger of the user):
    // the last answer of the fingerprint query.
    bool fingerprintAvailable = false;
    // The idle lock works with the fingerprint on this computer: a user is signed in and it is no
    // station (there idleness signs the user out instead).
    bool fingerprintEnabled = false;
    // This system has an authenticator to ask at all.
    bool fingerprintOffered = false;
    // The authenticator has answered for the present sign-in; until then fingerprintAvailable is
    // not known.
    bool ready = false;

    // The cash desk can be locked by hand and by idleness.
    bool canLock() const { return fingerprintAvailable && fingerprintEnabled; }

    bool operator==(const CashierLockState&) const = default;
};
