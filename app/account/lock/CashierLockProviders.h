#pragma once

#include "account/lock/CashierLockState.h"
#include "core/scope/AppScope.h"

#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>

class CashierLockController;
class FingerprintService;

// The device's authenticator: fprintd on the system bus on Linux; elsewhere none (no fingerprint).
extern const Provider<std::shared_ptr<FingerprintService>> fingerprintServiceProvider;
extern const Provider<std::function<QDateTime()>> cashierLockClockProvider;
// Idle time before the cash desk locks: 5 minutes.
extern const Provider<std::chrono::milliseconds> cashierLockTimeoutProvider;
// The app-wide controller; on a station computer its idle rules sign the user out.
extern const Provider<std::shared_ptr<CashierLockController>> cashierLockProvider;
// Its state, re-evaluated on every change, for the views that watch it.
extern const Provider<CashierLockState> cashierLockStateProvider;
