#pragma once

#include "core/rpc/CallTimeoutError.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace deadline_detail {

class Settled : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void settled();
};

template<typename T> struct State {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr failure;
    bool done = false;
    Settled signal;
};

template<typename T> QCoro::Task<void> settle(QCoro::Task<T> task, std::shared_ptr<State<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            state->value = true;
        } else {
            state->value = co_await std::move(task);
        }
    } catch (...) {
        state->failure = std::current_exception();
    }
    state->done = true;
    Q_EMIT state->signal.settled();
}

} // namespace deadline_detail

// Awaits the task for at most the limit, then fails with CallTimeoutError. The task itself runs
// on; whatever it delivers after the time-out is dropped.
template<typename T> QCoro::Task<T> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    auto state = std::make_shared<deadline_detail::State<T>>();
    // Started detached: it owns its share of the state and outlives this wait if it must.
    deadline_detail::settle(std::move(task), state);
    if (!state->done)
        co_await qCoro(&state->signal, &deadline_detail::Settled::settled, limit);
    if (!state->done)
        throw CallTimeoutError(limit);
    if (state->failure)
        std::rethrow_exception(state->failure);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*state->value);
}
