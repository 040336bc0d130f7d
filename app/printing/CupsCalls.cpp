/*
 * Sends a PDF to a CUPS printer and lists the printer names, using blocking libcups calls under a
 * deadline. The deadline's clock starts first; it is then checked between steps and by the
 * callback that libcups runs while it waits. Sending creates a job, streams the document in chunks
 * and finishes it. If that breaks off once the job exists, the job is cancelled over a second
 * connection.
 */
#include "printing/CupsCalls.h"

#include <QElapsedTimer>

#include <cups/cups.h>
#include <memory>

namespace {

// Also sets how often progress is reported and a cancel is noticed: 150000 bytes go out as 65536,
// 65536 and 18928.
constexpr qsizetype kChunk = 64 * 1024;

// The clock must be started before the methods are used. A null cancelled means that only time
// ends the wait.
struct Deadline {
    QElapsedTimer clock;
    std::chrono::milliseconds limit;
    const std::atomic<bool>* cancelled = nullptr;
    bool passed() const { return clock.elapsed() >= limit.count(); }
    bool stop() const { return passed() || (cancelled && cancelled->load()); }
    int remainingMs() const { return int(qMax<qint64>(0, limit.count() - clock.elapsed())); }
};

// Asked by libcups whenever the scheduler keeps it waiting: waiting goes on only within the deadline.
int keepWaiting(http_t*, void* data)
{
    return static_cast<const Deadline*>(data)->stop() ? 0 : 1;
}

using Connection = std::unique_ptr<http_t, void (*)(http_t*)>;

Connection connectTo(Deadline& deadline)
{
    int cancel = 0;
    // At least 1 ms is passed even when the time is used up, because libcups takes 0 as a request
    // not to connect.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
        qMax(1, deadline.remainingMs()), &cancel);
    // The connection keeps a pointer to the deadline, so the Deadline must outlive it; callers
    // declare it first.
    if (http)
        httpSetTimeout(http, 0.5, keepWaiting, &deadline);
    return Connection(http, httpClose);
}

QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

CupsJobResult sendPdfToCups(const CupsJobRequest& request, CupsJobControl& control)
{
    Deadline deadline { {}, request.limit, &control.cancelled };
    deadline.clock.start();
    CupsJobResult result;
    // A cancel outranks a timeout, and both outrank the failure passed in.
    const auto ended = [&](CupsJobOutcome failure) {
        result.outcome = control.cancelled ? CupsJobOutcome::cancelled
            : deadline.passed()            ? CupsJobOutcome::timedOut
                                           : failure;
        result.detail = lastError();
        return result;
    };
    const QByteArray printer = request.printer.toUtf8();
    const QByteArray title = request.title.toUtf8();
    {
        Connection http = connectTo(deadline);
        if (!http)
            return ended(CupsJobOutcome::refused);
        result.jobId = cupsCreateJob(http.get(), printer.constData(), title.constData(), 0, nullptr);
        // No job exists yet, so there is nothing to cancel.
        if (result.jobId == 0)
            return ended(CupsJobOutcome::refused);
        bool sent = cupsStartDocument(
                        http.get(), printer.constData(), result.jobId, title.constData(), CUPS_FORMAT_PDF, 1)
            == HTTP_STATUS_CONTINUE;
        const qint64 total = request.pdf.size();
        for (qint64 at = 0; sent && at < total; at += kChunk) {
            if (deadline.stop()) {
                sent = false;
                break;
            }
            const qint64 size = qMin<qint64>(kChunk, total - at);
            sent = cupsWriteRequestData(http.get(), request.pdf.constData() + at, size_t(size))
                == HTTP_STATUS_CONTINUE;
            if (sent && control.onProgress)
                control.onProgress(at + size, total);
        }
        // IPP statuses up to this one are successes. The outcome means that the scheduler took the
        // whole document, not that paper came out.
        if (sent && !deadline.stop()
            && cupsFinishDocument(http.get(), printer.constData()) <= IPP_STATUS_OK_CONFLICTING) {
            result.outcome = CupsJobOutcome::printed;
            return result;
        }
        // Called to fill result now, before the cancelling connection can overwrite the CUPS error
        // text.
        ended(CupsJobOutcome::refused);
    }
    // The job exists on the scheduler: it goes, over a fresh connection (the first one may be stuck
    // in the middle of the document), within a short limit of its own.
    Deadline cancelling { {}, std::chrono::milliseconds(5000), nullptr };
    cancelling.clock.start();
    if (Connection http = connectTo(cancelling))
        cupsCancelJob2(http.get(), printer.constData(), result.jobId, 0);
    return result;
}

std::optional<QStringList> cupsPrinterNames(std::chrono::milliseconds limit)
{
    Deadline deadline { {}, limit, nullptr };
    deadline.clock.start();
    Connection http = connectTo(deadline);
    // No scheduler at all (refused at once) offers no printer; one that keeps the connection waiting
    // does not answer.
    if (!http)
        return deadline.passed() ? std::nullopt : std::optional<QStringList>(QStringList {});
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http.get(), &dests);
    const ipp_status_t status = cupsLastError();
    // A count of zero is ambiguous, so the status separates an empty list from a scheduler that
    // gave no answer.
    const bool answered = count > 0
        || (status != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE && status != IPP_STATUS_ERROR_INTERNAL);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QString::fromUtf8(dests[i].name);
    // Frees the names too, so they are copied into QStrings first.
    cupsFreeDests(count, dests);
    if (!answered || deadline.passed())
        return std::nullopt;
    return names;
}
