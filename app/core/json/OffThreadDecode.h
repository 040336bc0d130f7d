#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QJsonValue>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// Large replies are parsed and decoded on the thread pool, so that no pause of the UI thread grows
// with the size of a venue's book. Small ones stay on the calling thread, where handing work over
// would cost more than it saves.

// A reply body of at least this many bytes is parsed on the thread pool (a few milliseconds of parsing).
inline constexpr qsizetype kOffThreadReplyBytes = 256 * 1024;
// A reply of at least this many records is decoded on the thread pool.
inline constexpr qsizetype kOffThreadRecordCount = 500;

// The records of a reply, as counted against kOffThreadRecordCount: the items of a list, or of the
// lists a map holds directly.
qsizetype jsonRecordCount(const QJsonValue& reply);

// Runs `work` on the global thread pool and resumes the caller with its result, or its exception
// rethrown here. The work owns what it reads, so it may outlive an awaiting step that is abandoned.
// Work that may wait long on something outside (a print service) goes to a pool of its own: Qt's
// painting shares the global pool, and the window would stand still while its threads wait.
template<class Work>
QCoro::Task<std::invoke_result_t<Work&>> runOffThread(
    Work work, QThreadPool* pool = QThreadPool::globalInstance())
{
    using Result = std::invoke_result_t<Work&>;
    struct Outcome {
        std::optional<Result> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    // Locals rather than temporaries around the awaits: GCC 12 mishandles temporaries that live
    // across a co_await.
    std::function<void()> job = [outcome, promise, work = std::move(work)]() mutable {
        try {
            outcome->value.emplace(work());
        } catch (...) {
            outcome->error = std::current_exception();
        }
        promise->finish();
    };
    pool->start(std::move(job));
    co_await done;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    Result result = std::move(*outcome->value);
    co_return result;
}

// The reply decoded by `reader`: on the thread pool for a reply of many records, here otherwise.
// A reader's failure reaches the caller unchanged either way.
template<class Reader>
QCoro::Task<std::invoke_result_t<Reader&, const QJsonValue&>> decodeReply(QJsonValue reply, Reader reader)
{
    using Result = std::invoke_result_t<Reader&, const QJsonValue&>;
    if (jsonRecordCount(reply) < kOffThreadRecordCount) {
        Result result = reader(reply);
        co_return result;
    }
    auto work = [reply = std::move(reply), reader = std::move(reader)]() mutable { return reader(reply); };
    Result result = co_await runOffThread(std::move(work));
    co_return result;
}
