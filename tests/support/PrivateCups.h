#pragma once

// A CUPS scheduler of the test's own: cupsd on a private socket in a temporary folder (as nobody
// when the tests run as root), reached through a proxy that can hold new jobs, with one raw queue. Its
// backend, a small script of the scheduler's own, keeps each job's document unchanged in a file of its own;
// the scheduler's job files tell the jobs' names. Nothing beyond Debian's cups-daemon and cups-client is
// needed: a raw queue on a file: device runs no process at all there, so it never writes its file.

#include "support/JobHoldingProxy.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class PrivateCups {
public:
    // Started with its printer set up as the default one; null (with the reason) when it cannot be.
    static std::unique_ptr<PrivateCups> start(QString* why);
    ~PrivateCups();

    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    QString printer() const { return QStringLiteral("quarn-test"); }
    // The file in which the printer keeps the document of a job (ids count from 1).
    QString printedPath(int job) const;
    // Waits until the job's document has reached the printer; its bytes, empty on time-out.
    QByteArray waitForPrinted(int job, int timeoutMs = 30000) const;
    // Whether the scheduler holds no job that is still to be printed.
    bool idle() const;
    // New jobs are taken and never answered, as by a print service that hangs; and let go again.
    void holdJobs() { m_proxy->hold(); }
    void releaseJobs() { m_proxy->release(); }
    int heldJobs() const { return m_proxy->held(); }
    // The names of the jobs the scheduler has seen.
    QStringList jobNames() const;
    // Runs a CUPS client tool against this scheduler; its output, or none when it failed.
    std::optional<QString> client(const QString& tool, const QStringList& arguments) const;

private:
    PrivateCups() = default;
    QTemporaryDir m_dir { QStringLiteral("/tmp/quarn-cups-XXXXXX") };
    QProcess m_cupsd;
    std::unique_ptr<JobHoldingProxy> m_proxy;
};
