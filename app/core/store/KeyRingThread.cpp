#include "core/store/KeyRingThread.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDeadlineTimer>
#include <QMutex>
#include <QPromise>
#include <QThread>
#include <qt6keychain/keychain.h>

#include <memory>
#include <optional>
#include <utility>

namespace {

QMutex g_lock;
QThread* g_thread = nullptr;
QObject* g_context = nullptr;

// With the application object: jobs still under way are dropped, their waits end unanswered.
void stopKeyRingThread()
{
    QThread* thread = nullptr;
    QObject* context = nullptr;
    {
        const QMutexLocker locked(&g_lock);
        thread = std::exchange(g_thread, nullptr);
        context = std::exchange(g_context, nullptr);
    }
    if (!thread)
        return;
    thread->quit();
    // A job blocked in the platform's library must not hold the end of the program for long.
    if (!thread->wait(QDeadlineTimer(std::chrono::seconds(5))))
        return;
    delete context;
    delete thread;
}

// Null without an application object, which the thread's end is tied to.
QObject* keyRingContext()
{
    const QMutexLocker locked(&g_lock);
    if (!g_thread && QCoreApplication::instance()) {
        g_thread = new QThread;
        g_thread->setObjectName(QStringLiteral("quarn-key-ring"));
        g_context = new QObject;
        g_context->moveToThread(g_thread);
        g_thread->start();
        qAddPostRoutine(stopKeyRingThread);
    }
    return g_context;
}

QKeychain::Job* makeJob(KeyRingOperation operation, const QString& service, const QString& value)
{
    switch (operation) {
    case KeyRingOperation::read:
        return new QKeychain::ReadPasswordJob(service);
    case KeyRingOperation::write: {
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setTextData(value);
        return job;
    }
    case KeyRingOperation::remove:
        return new QKeychain::DeletePasswordJob(service);
    }
    return nullptr;
}

KeyRingAnswer answerOf(const QKeychain::Job& job)
{
    using O = KeyRingAnswer::Outcome;
    KeyRingAnswer answer;
    answer.errorText = job.errorString();
    switch (job.error()) {
    case QKeychain::NoError:
        answer.outcome = O::done;
        break;
    case QKeychain::EntryNotFound:
        answer.outcome = O::notFound;
        break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        answer.outcome = O::unavailable;
        break;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        answer.outcome = O::accessDenied;
        break;
    default:
        answer.outcome = O::otherError;
        break;
    }
    if (const auto* read = qobject_cast<const QKeychain::ReadPasswordJob*>(&job))
        answer.text = read->textData();
    return answer;
}

// Lives on the key ring's thread while its jobs run; each finished job starts the next. Only the
// jobs hold it, so a thread that ends drops it, and with it the promise, unfinished.
struct KeyRingJobChain {
    QString service;
    QList<KeyRingJobSpec> jobs;
    // Written here before the promise finishes, read by the caller after.
    std::shared_ptr<QList<KeyRingAnswer>> answers;
    std::shared_ptr<QPromise<void>> promise;

    static void startNext(std::shared_ptr<KeyRingJobChain> chain)
    {
        const qsizetype next = chain->answers->size();
        if (next == chain->jobs.size()) {
            chain->promise->finish();
            return;
        }
        const KeyRingJobSpec& spec = chain->jobs.at(next);
        QKeychain::Job* job = makeJob(spec.operation, chain->service, spec.value);
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(spec.key);
        QObject::connect(job, &QKeychain::Job::finished, job, [job, chain] {
            const KeyRingAnswer answer = answerOf(*job);
            chain->answers->append(answer);
            job->deleteLater();
            using O = KeyRingAnswer::Outcome;
            if (answer.outcome != O::done && answer.outcome != O::notFound) {
                chain->promise->finish();
                return;
            }
            startNext(chain);
        });
        job->start();
    }
};

} // namespace

QCoro::Task<QList<KeyRingAnswer>> runKeyRingJobs(QString service, QList<KeyRingJobSpec> jobs)
{
    auto answers = std::make_shared<QList<KeyRingAnswer>>();
    auto promise = std::make_shared<QPromise<void>>();
    const QFuture<void> answered = promise->future();
    promise->start();
    if (QObject* context = keyRingContext()) {
        auto chain = std::make_shared<KeyRingJobChain>();
        chain->service = std::move(service);
        chain->jobs = std::move(jobs);
        chain->answers = answers;
        chain->promise = promise;
        QMetaObject::invokeMethod(
            context, [chain] { KeyRingJobChain::startNext(chain); }, Qt::QueuedConnection);
    }
    // Without a thread to run on, the promise is dropped unfinished here.
    promise.reset();
    co_await answered;
    QList<KeyRingAnswer> given = *answers;
    if (answered.isCanceled()) {
        KeyRingAnswer ended;
        ended.errorText = QStringLiteral("the key ring's thread has ended");
        given.append(ended);
    }
    co_return given;
}

QCoro::Task<KeyRingAnswer> runKeyRingJob(
    KeyRingOperation operation, QString service, QString key, QString value)
{
    QList<KeyRingJobSpec> jobs;
    jobs.append(KeyRingJobSpec { operation, std::move(key), std::move(value) });
    const QList<KeyRingAnswer> answers = co_await runKeyRingJobs(std::move(service), std::move(jobs));
    co_return answers.first();
}
