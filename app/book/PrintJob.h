#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

// A print job handed to the print service over a connection of its own, so it can run on any
// thread, end within a time limit and be cancelled. A job that was created and then failed or was
// cancelled is cancelled on the service too, so nothing half sent prints later.

struct CupsJobRequest {
    QString printer;
    QString title; // the job's name in the queue
    QByteArray pdf; // sent as it is
    std::chrono::milliseconds limit { 60000 }; // the whole job, connecting included
};

struct CupsJobControl {
    std::atomic<bool> cancelled = false;
    // Called on the sending thread with the bytes sent so far and of all.
    std::function<void(qint64 sent, qint64 total)> onProgress;
};

enum class CupsJobOutcome { printed, cancelled, timedOut, refused };

struct CupsJobResult {
    CupsJobOutcome outcome = CupsJobOutcome::refused;
    int jobId = 0; // 0 when the scheduler made no job
    QString detail; // the scheduler's last error, for the log
};
