#pragma once

// Whether the signed-in cash desk is locked, and whether the device's authenticator can unlock
// it (the last answer of the fingerprint query).
struct CashierLockState {
    bool locked = false;
    bool fingerprintAvailable = false;

    bool operator==(const CashierLockState&) const = default;
};
