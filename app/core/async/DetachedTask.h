#pragma once

#include <QCoroTask>
#include <QString>

#include <utility>

// Runs a task that nobody awaits. A failure has no caller to reach, so it is reported under the
// tag instead of vanishing with the task.
void runDetached(QCoro::Task<void> task, QString tag);

namespace detached {
template<typename T> QCoro::Task<void> resultDropped(QCoro::Task<T> task)
{
    // Held in a local: GCC 12 destroys a discarded co_await result twice.
    const T result = co_await std::move(task);
    Q_UNUSED(result);
}
} // namespace detached

// The same for a task whose result nobody reads.
template<typename T> void runDetached(QCoro::Task<T> task, QString tag)
{
    runDetached(detached::resultDropped(std::move(task)), std::move(tag));
}
