#pragma once

// Runs a coroutine to its end on a nested event loop, so a test can await server calls (the
// FakeBackend answers on the same loop), within a time limit.

#include "core/errors/AppError.h"
#include "support/QtPrinting.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <type_traits>

// A task that runTask gave up on: it did not finish within its time limit.
class TaskDeadlineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::chrono::milliseconds kTaskTimeLimit { 20000 };

namespace taskrunner_detail {

template<typename R> struct Run {
    bool done = false;
    std::exception_ptr failure;
    std::optional<R> result;
    QEventLoop* loop = nullptr;
};

// Owns its share of the run, so a task given up on may still end later without harm.
template<typename T, typename R> QCoro::Task<void> drive(QCoro::Task<T> task, std::shared_ptr<Run<R>> run)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            run->result = true;
        } else {
            run->result = co_await std::move(task);
        }
    } catch (...) {
        run->failure = std::current_exception();
    }
    run->done = true;
    if (run->loop)
        run->loop->quit();
}

inline std::string describe(const std::source_location& where)
{
    return std::string(where.file_name()) + ":" + std::to_string(where.line()) + " (in "
        + where.function_name() + ")";
}

} // namespace taskrunner_detail

// Runs the task on a nested event loop until it ends. QCoro::waitFor never returns when the task
// throws, and a task that never ends would hang the suite: past the limit this fails with
// TaskDeadlineError naming the call that ran it.
template<typename T>
T runTask(QCoro::Task<T>&& task, std::chrono::milliseconds limit = kTaskTimeLimit,
    std::source_location where = std::source_location::current())
{
    using R = std::conditional_t<std::is_void_v<T>, bool, T>;
    auto run = std::make_shared<taskrunner_detail::Run<R>>();
    QCoro::Task<void> driving = taskrunner_detail::drive(std::move(task), run);
    if (!run->done) {
        QEventLoop loop;
        run->loop = &loop;
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        loop.exec();
        run->loop = nullptr;
    }
    if (!run->done)
        throw TaskDeadlineError("the task run at " + taskrunner_detail::describe(where)
            + " did not end within " + std::to_string(limit.count()) + " ms");
    if (run->failure)
        std::rethrow_exception(run->failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*run->result);
}

// The exception the task ended with; null when it succeeded. A task that never ends still fails.
template<typename T>
std::exception_ptr failureOf(
    QCoro::Task<T>&& task, std::source_location where = std::source_location::current())
{
    try {
        runTask(std::move(task), kTaskTimeLimit, where);
    } catch (const TaskDeadlineError&) {
        throw;
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The failure as an E; fails the test when the task succeeded or failed otherwise.
template<typename E, typename T>
std::optional<E> failureAs(
    QCoro::Task<T>&& task, std::source_location where = std::source_location::current())
{
    const std::exception_ptr failure = failureOf(std::move(task), where);
    if (!failure) {
        ADD_FAILURE() << "the call succeeded";
        return std::nullopt;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const E& e) {
        return e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "failed with " << errorTypeName(e).toStdString() << ": "
                      << errorText(e).toStdString();
    } catch (...) {
        ADD_FAILURE() << "failed with a non-exception";
    }
    return std::nullopt;
}

inline QString failureTypeName(const std::exception_ptr& failure)
{
    if (!failure)
        return QStringLiteral("none");
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return errorTypeName(e);
    } catch (...) {
        return QStringLiteral("non-exception");
    }
}

inline QString failureText(const std::exception_ptr& failure)
{
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return {};
    }
}
