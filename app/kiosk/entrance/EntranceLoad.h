#pragma once

#include "kiosk/QuarnPassController.h"
#include "kiosk/entrance/EntranceCalls.h"
#include "kiosk/entrance/EntranceServices.h"
#include "kiosk/entrance/KioskFailure.h"

#include <QCoroTask>

#include <functional>
#include <optional>

// The outcome of one load of the entrance: the value, or none; `failed` tells an offline, server
// or refused failure from a refused pass (which the pass controller has handled) or no pass.
template<typename T> struct EntranceLoad {
    std::optional<T> value;
    bool failed = false;
    // Failed over a connection that failed its certificate check.
    bool notSecure = false;
};

// Runs a kiosk call with the present pass. A pass refusal goes to the pass controller; the kiosk
// failures end as `failed`; anything else passes to the caller.
template<typename T> using EntranceCall = std::function<QCoro::Task<T>(QuarnRpcClient, QuarnPass)>;

// The loads' calls as ready objects, so no conversion is made inside a co_await operand.
inline const EntranceCall<QList<QuarnSection>>& sectionsCall()
{
    static const EntranceCall<QList<QuarnSection>> call = callQuarnSections;
    return call;
}
inline const EntranceCall<QuarnRegulations>& regulationsCall()
{
    static const EntranceCall<QuarnRegulations> call = callQuarnRegulations;
    return call;
}

template<typename T>
QCoro::Task<EntranceLoad<T>> runEntranceLoad(EntranceServices services, EntranceCall<T> call)
{
    EntranceLoad<T> load;
    const std::optional<QuarnPass> pass = services.presentPass();
    if (!pass)
        co_return load;
    std::exception_ptr error;
    try {
        T value = co_await call(services.kiosk, *pass);
        load.value = std::move(value);
    } catch (...) {
        error = std::current_exception();
    }
    const KioskFailure failure = classifyKioskFailure(error);
    if (failure.kind == KioskFailure::Kind::passRefused)
        co_await services.pass->onPassRejected(*failure.reason);
    else if (failure.kind == KioskFailure::Kind::other && error)
        std::rethrow_exception(error);
    load.failed = error && failure.kind != KioskFailure::Kind::passRefused;
    load.notSecure = failure.notSecure;
    co_return load;
}
