/*
 * Runs a CUPS scheduler out of a temporary folder, with one raw queue whose backend copies
 * documents to files there. start() works in a fixed order: folders and backend, configuration,
 * scheduler process, proxy in front of its socket, and then the printer, once the scheduler
 * answers. The command-line tools go through the proxy, while printed documents and job names are
 * read straight from the folder. When a step fails, start() returns null with a reason, and the
 * destructor of the half-built object stops a scheduler that already runs.
 */
#include "support/PrivateCups.h"

#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

bool writeText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// The queue's backend: run without arguments it names its device; with a job it copies the
// document (the spool file, or its input) to the folder of its device's address. Renamed into place
// whole, so a reader never sees half a document.
constexpr char kCaptureBackend[] = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Test capture"'; exit 0; fi
umask 022
dir=${DEVICE_URI#capture:}
if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$dir/job-$1.part" || exit 1
mv "$dir/job-$1.part" "$dir/job-$1.pdf"
)";

QString cupsdPath()
{
    // The sbin folders are often not on an ordinary user's PATH, so they are searched first and
    // PATH second.
    const QString found = QStandardPaths::findExecutable(u"cupsd"_s, { u"/usr/sbin"_s, u"/sbin"_s });
    return found.isEmpty() ? QStandardPaths::findExecutable(u"cupsd"_s) : found;
}

QString cupsdHelperPath()
{
    for (const char* folder : { "/usr/lib/cups", "/usr/libexec/cups", "/usr/local/lib/cups" }) {
        const QString helper = QString::fromLatin1(folder) + u"/daemon/cups-exec"_s;
        if (QFileInfo(helper).isExecutable())
            return helper;
    }
    // With no helper found the first path is returned all the same; a symbolic link can be made
    // without its target.
    return u"/usr/lib/cups/daemon/cups-exec"_s;
}

} // namespace

// `why` must point to a string; it is written only when null is returned.
std::unique_ptr<PrivateCups> PrivateCups::start(QString* why)
{
    std::unique_ptr<PrivateCups> cups(new PrivateCups);
    const QString cupsd = cupsdPath();
    if (cupsd.isEmpty()) {
        *why = u"cupsd is not installed (cups-daemon and cups-client of scripts/packages.txt)"_s;
        return nullptr;
    }
    if (!cups->m_dir.isValid()) {
        *why = u"no temporary folder"_s;
        return nullptr;
    }
    const QString root = cups->m_dir.path();
    for (const char* sub :
        { "spool", "tmp", "cache", "state", "out", "log", "bin/backend", "bin/filter", "bin/daemon" })
        QDir(root).mkpath(QString::fromLatin1(sub));
    // The scheduler runs its backends through the system's helper, from a folder of programs of
    // its own that holds just the one backend.
    const QString backend = root + u"/bin/backend/capture"_s;
    if (!writeText(backend, QString::fromLatin1(kCaptureBackend))
        || !QFile::setPermissions(backend,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther)
        || !QFile::link(cupsdHelperPath(), root + u"/bin/daemon/cups-exec"_s)) {
        *why = u"the printer's backend cannot be set up"_s;
        return nullptr;
    }
    const bool asRoot = ::geteuid() == 0;
    // Root runs the scheduler as nobody: a print service of the tests has no business with root.
    const QString user = asRoot ? u"nobody"_s : QString();
    const QString group = asRoot ? u"nogroup"_s : QString();
    // Spool, cache, state, logs and programs all lie below root, apart from those of a scheduler
    // the system may run itself.
    QString files
        = u"ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
          "ServerBin %1/bin\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
          "PageLog %1/log/page_log\n"_s.arg(root);
    // An ordinary user's scheduler runs as that user, so these lines are left out for it.
    if (asRoot)
        files += u"User %1\nGroup %2\nSystemGroup root\n"_s.arg(user, group);
    // The scheduler listens on cupsd.sock, a path given to the proxy alone; the tools get
    // socket(). The open policy lets lpadmin add a printer without asking for a password.
    const QString conf
        = u"Listen %1/cupsd.sock\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
          // The job files are written at once, so the jobs' names can be read while the test runs.
          "DirtyCleanInterval 0\n"
          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
          "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
          "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"_s.arg(root);
    if (!writeText(root + u"/cups-files.conf"_s, files) || !writeText(root + u"/cupsd.conf"_s, conf)) {
        *why = u"the scheduler's configuration cannot be written"_s;
        return nullptr;
    }
    // Merged, so the readAll() for the failure text further down also holds what cupsd wrote to
    // its error output.
    cups->m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so m_cupsd is the scheduler itself and the destructor
    // can end it.
    QStringList arguments { u"-f"_s, u"-c"_s, root + u"/cupsd.conf"_s, u"-s"_s,
        root + u"/cups-files.conf"_s };
    if (asRoot) {
        QProcess chown;
        // Must come after the last file is written and be finished before the scheduler starts,
        // since as nobody it could not write to folders that belong to root.
        chown.start(u"chown"_s, { u"-R"_s, user + u':' + group, root });
        chown.waitForFinished();
        QFile::setPermissions(root,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
        arguments.prepend(cupsd);
        // The options of setpriv go before the program it runs: --reuid=nobody --regid=nogroup
        // --clear-groups, then cupsd with -f, -c and -s. setpriv replaces itself with cupsd, so
        // terminate() still reaches the scheduler.
        arguments
            = QStringList { u"--reuid=nobody"_s, u"--regid=nogroup"_s, u"--clear-groups"_s } + arguments;
        cups->m_cupsd.start(u"setpriv"_s, arguments);
    } else {
        cups->m_cupsd.start(cupsd, arguments);
    }
    // The proxy connects to cupsd.sock anew for each client, so the scheduler need not listen yet.
    // A client that comes too early finds its connection closed, and the lpstat below simply tries
    // again.
    cups->m_proxy = std::make_unique<JobHoldingProxy>(cups->socket(), root + u"/cupsd.sock"_s);
    if (!cups->m_proxy->listening()) {
        *why = u"the scheduler's socket cannot be listened on"_s;
        return nullptr;
    }
    if (!cups->m_cupsd.waitForStarted(5000)) {
        *why = u"cupsd did not start: "_s + cups->m_cupsd.errorString();
        return nullptr;
    }
    const bool running = waitUntil(
        [&] { return cups->client(u"lpstat"_s, { u"-r"_s }).has_value(); }, std::chrono::seconds(15));
    if (!running) {
        QFile log(root + u"/log/error_log"_s);
        log.open(QIODevice::ReadOnly);
        *why = u"the scheduler does not answer: "_s + QString::fromUtf8(log.readAll())
            + QString::fromUtf8(cups->m_cupsd.readAll());
        return nullptr;
    }
    // The part before the colon picks the backend file in bin/backend, the rest is its folder: for
    // root /tmp/x the address is capture:/tmp/x/out, and the script cuts it down to /tmp/x/out.
    const QString device = u"capture:"_s + root + u"/out"_s;
    // A scheduler that already answers may still refuse administration for a moment on a busy
    // machine; adding the same printer again is harmless.
    const bool added = waitUntil(
        [&] {
            // The raw model passes documents on unfiltered, which is why bin/filter can stay
            // empty. A retry runs both commands again, even if just the second one failed.
            return cups->client(u"lpadmin"_s,
                       { u"-p"_s, cups->printer(), u"-E"_s, u"-v"_s, device, u"-m"_s, u"raw"_s })
                && cups->client(u"lpadmin"_s, { u"-d"_s, cups->printer() });
        },
        std::chrono::seconds(15));
    if (!added) {
        QFile log(root + u"/log/error_log"_s);
        log.open(QIODevice::ReadOnly);
        *why = u"the printer cannot be set up: "_s + QString::fromUtf8(log.readAll());
        return nullptr;
    }
    return cups;
}

PrivateCups::~PrivateCups()
{
    // This runs before the members are destroyed, so the scheduler is told to end while its folder
    // still exists. It does nothing when the process did not start.
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }
}

std::optional<QString> PrivateCups::client(const QString& tool, const QStringList& arguments) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the tool at the proxy's socket; without it the tool would talk to the system's own
    // scheduler.
    environment.insert(u"CUPS_SERVER"_s, socket());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    // A tool that cannot start, takes over 10 s, crashes or exits with an error gives nullopt, so
    // a value, even an empty one, means success.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAll());
}

QString PrivateCups::printedPath(int job) const
{
    // Must match the name the backend renames to: job 7 ends up as out/job-7.pdf.
    return m_dir.filePath(u"out/job-%1.pdf"_s.arg(job));
}

QByteArray PrivateCups::waitForPrinted(int job, int timeoutMs) const
{
    QByteArray printed;
    waitUntil(
        [&] {
            QFile file(printedPath(job));
            // The file gets this name once it is whole, so what is read is the full document. An
            // empty document looks like a missing one: the wait runs to its end and gives an empty
            // array.
            if (!file.open(QIODevice::ReadOnly))
                return false;
            printed = file.readAll();
            return !printed.isEmpty();
        },
        std::chrono::milliseconds(timeoutMs));
    return printed;
}

bool PrivateCups::idle() const
{
    const std::optional<QString> pending
        = client(u"lpstat"_s, { u"-W"_s, u"not-completed"_s, u"-o"_s, printer() });
    // A failed lpstat counts as not idle. A job held by the proxy is not listed, since the
    // scheduler got no more than its headers.
    return pending && pending->trimmed().isEmpty();
}

QStringList PrivateCups::jobNames() const
{
    // The job control files hold the job's attributes, its name among them as plain UTF-8.
    QStringList names;
    const QDir spool(m_dir.filePath(u"spool"_s));
    // The control files carry the job's number padded with zeros, so sorting by name gives the
    // order of the jobs.
    for (const QFileInfo& control : spool.entryInfoList({ u"c*"_s }, QDir::Files, QDir::Name)) {
        QFile file(control.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        const QByteArray key = "job-name";
        const qsizetype at = bytes.indexOf(key);
        // A file without the name, or cut off before its two length bytes, is skipped, so there
        // may be fewer names than jobs.
        if (at < 0 || at + key.size() + 2 > bytes.size())
            continue;
        // IPP: the name's value length in two bytes, then the value.
        const auto length = (quint8(bytes[at + key.size()]) << 8) | quint8(bytes[at + key.size() + 1]);
        // With the key at 120, bytes 128 and 129 hold the length; 00 06 means the 6 bytes from 130
        // on, such as "Report".
        names << QString::fromUtf8(bytes.mid(at + key.size() + 2, length));
    }
    return names;
}
