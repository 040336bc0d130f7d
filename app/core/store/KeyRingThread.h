#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

// What the key ring answered to one job.
struct KeyRingAnswer {
    enum class Outcome { done, notFound, unavailable, accessDenied, otherError };
    Outcome outcome = Outcome::unavailable;
    QString errorText;
    // The value read; empty for a write or a delete.
    QString text;
};

enum class KeyRingOperation { read, write, remove };

// Runs one job of the platform's key ring (through QtKeychain, without the plain-text fallback) on
// the key ring's own thread and answers on the caller's. The first job loads the key-ring library
// and opens the session with its service, work that would otherwise hold the thread that paints the
// window; every job then waits for the service there. The thread starts with the first job and ends
// with the application object; a job it can no longer run answers unavailable.
QCoro::Task<KeyRingAnswer> runKeyRingJob(
    KeyRingOperation operation, QString service, QString key, QString value);

// One job of runKeyRingJobs.
struct KeyRingJobSpec {
    KeyRingOperation operation = KeyRingOperation::read;
    QString key;
    // What a write stores; unused otherwise.
    QString value;
};

// Runs the jobs one after the other on the key ring's thread, without coming back to the caller's
// thread in between, and stops after the first whose outcome is neither done nor notFound: one
// answer per job run, in order. Where the thread can no longer run them, the list ends with an
// unavailable answer.
QCoro::Task<QList<KeyRingAnswer>> runKeyRingJobs(QString service, QList<KeyRingJobSpec> jobs);
