#pragma once

// Runs a coroutine to its end on a nested event loop, so a test can await server calls (the
// FakeBackend answers on the same loop).

#include "core/errors/AppError.h"
#include "support/QtPrinting.h"

#include <QCoroTask>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <type_traits>

// QCoro::waitFor never returns when the task throws, so the loop is driven here.
template<typename T> T runTask(QCoro::Task<T>&& task)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result = true;
            } else {
                result = co_await std::move(task);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    QCoro::Task<void> running = run();
    if (!done)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// The exception the task ended with; null when it succeeded.
template<typename T> std::exception_ptr failureOf(QCoro::Task<T>&& task)
{
    try {
        runTask(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The failure as an E; fails the test when the task succeeded or failed otherwise.
template<typename E, typename T> std::optional<E> failureAs(QCoro::Task<T>&& task)
{
    const std::exception_ptr failure = failureOf(std::move(task));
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
