#pragma once

#include "core/scope/AppScope.h"
#include "kiosk/QuarnPassController.h"

#include <QCoroTask>

#include <functional>
#include <memory>

class SecureKeyStore;

// The secure store of the kiosk pass and the device identifier.
extern const Provider<std::shared_ptr<SecureKeyStore>> quarnPassStoreProvider;

// What the pass tells the station session: its end and a refusal of the station's pass. The
// station hands them over (stationPassHookOverrides); without them the pass is a kiosk's alone.
struct PassStationHooks {
    std::function<QCoro::Task<void>()> end;
    std::function<void(PassRefusalReason)> refused;
};
extern const Provider<PassStationHooks> passStationHooksProvider;

extern const Provider<std::shared_ptr<QuarnPassController>> quarnPassProvider;
