#pragma once

// A CUPS scheduler of the test's own: cupsd on a private socket in a temporary folder (as nobody
// when the tests run as root), with one raw queue whose device is a file. What a print job sends
// lands in that file unchanged; the scheduler's job files tell the jobs' names.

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
    // The file the printer's device writes; each job replaces it.
    QString printedPath() const { return m_dir.filePath(QStringLiteral("out/printed.pdf")); }
    // Waits until no job is pending and the device file holds a job; its bytes, empty on time-out.
    QByteArray waitForPrinted(int jobs, int timeoutMs = 30000) const;
    // The names of the jobs the scheduler has seen.
    QStringList jobNames() const;
    // Runs a CUPS client tool against this scheduler; its output, or none when it failed.
    std::optional<QString> client(const QString& tool, const QStringList& arguments) const;

private:
    PrivateCups() = default;
    QTemporaryDir m_dir { QStringLiteral("/tmp/quarn-cups-XXXXXX") };
    QProcess m_cupsd;
};
