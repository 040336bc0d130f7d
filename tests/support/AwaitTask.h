#pragma once

// Runs a coroutine to its end on a nested event loop. Unlike QCoro::waitFor it also returns when
// the coroutine fails (the failure is rethrown here) and gives up after a time limit, so a broken
// test fails instead of hanging.

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace awaittask_detail {

struct Outcome {
    bool done = false;
    std::exception_ptr failure;
    QEventLoop loop;
};

inline void runLoop(Outcome& outcome, std::chrono::milliseconds limit)
{
    if (outcome.done)
        return;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &outcome.loop, &QEventLoop::quit);
    guard.start(limit);
    outcome.loop.exec();
    if (!outcome.done)
        throw std::runtime_error("the task did not finish in time");
}

} // namespace awaittask_detail

template<typename T>
T awaitTask(QCoro::Task<T>&& task, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    awaittask_detail::Outcome outcome;
    if constexpr (std::is_void_v<T>) {
        [](QCoro::Task<T> t, awaittask_detail::Outcome& o) -> QCoro::Task<void> {
            try {
                co_await std::move(t);
            } catch (...) {
                o.failure = std::current_exception();
            }
            o.done = true;
            o.loop.quit();
        }(std::move(task), outcome);
        awaittask_detail::runLoop(outcome, limit);
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
    } else {
        std::optional<T> value;
        [](QCoro::Task<T> t, awaittask_detail::Outcome& o, std::optional<T>& v) -> QCoro::Task<void> {
            try {
                v.emplace(co_await std::move(t));
            } catch (...) {
                o.failure = std::current_exception();
            }
            o.done = true;
            o.loop.quit();
        }(std::move(task), outcome, value);
        awaittask_detail::runLoop(outcome, limit);
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
        return std::move(*value);
    }
}

// The failure as an E; fails the test when the task succeeded or failed otherwise.
template<typename E, typename T> std::optional<E> awaitFailure(QCoro::Task<T>&& task)
{
    try {
        awaitTask(std::move(task));
        ADD_FAILURE() << "the call succeeded";
    } catch (const E& e) {
        return e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "failed otherwise: " << typeid(e).name() << " " << e.what();
    }
    return std::nullopt;
}

// Lets queued events and timers of the given span run.
inline void spinEvents(std::chrono::milliseconds span)
{
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}
