/*
 * Wraps an unawaited coroutine in one that catches whatever it throws and reports it under the
 * caller's tag.
 */
#include "core/async/DetachedTask.h"

#include "core/errors/ErrorReporter.h"

namespace {

QCoro::Task<void> guarded(QCoro::Task<void> task, QString tag)
{
    try {
        co_await std::move(task);
    } catch (...) {
        reportError(tag, std::current_exception());
    }
}

} // namespace

void runDetached(QCoro::Task<void> task, QString tag)
{
    guarded(std::move(task), std::move(tag));
}
