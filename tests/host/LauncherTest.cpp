/*
 * Starts the program in two ways: once by calling its entry function inside the test's own
 * process, and otherwise as a separate process with a ProgramSandbox's environment. install() lays
 * out the executable with its library in a data folder beside it, and runProgram() starts it,
 * sends a signal if one is given and hands back how it ended and what it wrote to stderr. The
 * tests judge it by that, by the files it leaves and by its entries under /proc. Phrases on stderr
 * such as "window shown" also tell when the program is ready, so rewording one makes these tests
 * wait in vain.
 */
#include "host/ProgramSandbox.h"
#include "shell/startup/AppEntry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace Qt::StringLiterals;

TEST(Launcher, EntryShowsTitledWindowAndReturnsZeroWhenClosed)
{
    QString title;
    QSize size;
    // Queued before the entry is called, because that call returns only when the program has
    // ended. The title and size are read before close(), after which the window may be gone.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            title = w->windowTitle();
            size = w->size();
            w->close();
        }
    });
    char name[] = "quarn";
    // The arguments are laid out as main() gets them: a writable name, and a null after the last
    // one.
    char* argv[] = { name, nullptr };
    EXPECT_EQ(quarn_app_main(1, argv), 0);
    EXPECT_EQ(title, QStringLiteral("Zelmor Quarn"));
    EXPECT_EQ(size, QSize(1280, 800));
}

// The program copied where an installation puts it, with or without its library.
QString install(const ProgramSandbox& sandbox, const QString& library = QStringLiteral(QUARN_APP_LIBRARY))
{
    const QString folder = sandbox.path(u"install"_s);
    QDir().mkpath(folder + u"/data"_s);
    const QString program = folder + u"/quarn"_s;
    QFile::copy(QStringLiteral(QUARN_PROGRAM), program);
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    if (!library.isEmpty())
        QFile::copy(library, folder + u"/data/libapp.so"_s);
    return program;
}

// The starting values describe a failure, so a program that never started cannot pass for one that
// ended with 0.
struct ProgramRun {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString stderrText;
};

// Starts the program; once its window is shown (or at once, for a program that ends by itself)
// the signal is sent.
ProgramRun runProgram(const ProgramSandbox& sandbox, const QString& program, int signal = 0)
{
    QProcess process;
    process.setProcessEnvironment(sandbox.environment);
    process.start(program, {});
    ProgramRun run;
    if (!process.waitForStarted(10000))
        return run;
    QByteArray err;
    if (signal) {
        // Each read empties the pipe, so the pieces are gathered and the phrase is sought in all
        // of them, even if it came in two parts. A program that ends early stops the wait.
        waitUntil(
            [&] {
                err += process.readAllStandardError();
                return err.contains("window shown") || process.state() == QProcess::NotRunning;
            },
            std::chrono::seconds(30));
        ::kill(pid_t(process.processId()), signal);
    }
    // A program that hangs is killed after 30 seconds and then reports CrashExit, which fails the
    // checks for a normal end. The second wait collects its end.
    if (!process.waitForFinished(30000))
        process.kill();
    process.waitForFinished(5000);
    err += process.readAllStandardError();
    run.exitCode = process.exitCode();
    run.status = process.exitStatus();
    run.stderrText = QString::fromLocal8Bit(err);
    return run;
}

// What the program could have written of the user's own, outside the sandbox.
QStringList usersOwnData()
{
    // The home here is that of the test's own process, not the sandbox's. A folder that does not
    // exist adds nothing, and if the program creates files in it the later list differs.
    QStringList all;
    for (const QString& folder :
        { QDir::homePath() + u"/.local/share/Zelmor"_s, QDir::homePath() + u"/.config/Zelmor"_s })
        all += folderSnapshot(folder);
    return all;
}

} // namespace

TEST(Launcher, ProgramRunsInItsSandboxAndQuitsOnASignalWithZero)
{
    for (const int signal : { SIGTERM, SIGINT }) {
        ProgramSandbox sandbox;
        // A fatal failure inside startSession() leaves only that function; this wrapper ends the
        // test too.
        ASSERT_NO_FATAL_FAILURE(sandbox.startSession());
        const QStringList before = usersOwnData();
        const ProgramRun run = runProgram(sandbox, install(sandbox), signal);
        // A program killed by the signal would report CrashExit, so a normal end shows that it
        // handled the signal and quit by itself.
        EXPECT_EQ(run.status, QProcess::NormalExit) << signal << run.stderrText.toStdString();
        EXPECT_EQ(run.exitCode, 0) << signal << run.stderrText.toStdString();
        EXPECT_TRUE(run.stderrText.contains(u"quitting on a signal"_s)) << run.stderrText.toStdString();
        // Its log went to the sandbox's data folder, and nothing of the user's own changed.
        EXPECT_TRUE(QFile::exists(sandbox.dataFolder() + u"/Zelmor/Quarn/logs/quarn.log"_s));
        EXPECT_EQ(usersOwnData(), before);
    }
}

// The camera's and printing's system libraries are loaded when they are first used, never at start,
// and the message bus connection that only the cash desk's fingerprint lock uses (Qt's D-Bus thread)
// is not made for the sign-in screen.
TEST(Launcher, ProgramStartsWithoutTheLibrariesLoadedOnFirstUse)
{
    ProgramSandbox sandbox;
    ASSERT_NO_FATAL_FAILURE(sandbox.startSession());
    // runProgram() returns only after the program has ended, but /proc has to be read while it is
    // alive, so the process is handled here.
    QProcess process;
    process.setProcessEnvironment(sandbox.environment);
    process.start(QStringLiteral(QUARN_PROGRAM), {});
    ASSERT_TRUE(process.waitForStarted(10000));
    QByteArray err;
    ASSERT_TRUE(waitUntil(
        [&] {
            err += process.readAllStandardError();
            return err.contains("shows RootApp") || process.state() == QProcess::NotRunning;
        },
        std::chrono::seconds(30)));
    QFile maps(u"/proc/%1/maps"_s.arg(process.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly)) << err.toStdString();
    const QByteArray mapped = maps.readAll();
    QStringList threads;
    const QString tasks = u"/proc/%1/task"_s.arg(process.processId());
    // Each folder under task is one thread, and its comm file holds the name. Linux keeps 15
    // characters of it: QDBusConnection just fits, and a longer name sought here would never
    // match. A thread that ends meanwhile is passed over.
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks + u'/' + task + u"/comm"_s);
        if (name.open(QIODevice::ReadOnly))
            threads << QString::fromUtf8(name.readAll()).trimmed();
    }
    ::kill(pid_t(process.processId()), SIGTERM);
    EXPECT_TRUE(process.waitForFinished(30000));
    // This library has to be found, which shows that the map was really read; without it the
    // absences below would prove nothing. The names stop at ".so", so they match with a version
    // number behind them.
    EXPECT_TRUE(mapped.contains("/libQt6Widgets.so")) << "the map of the running program";
    for (const char* library : { "/libQt6Multimedia.so", "/libQt6PrintSupport.so", "/libcups.so",
             "/libcrypto.so", "/libapp_camera.so", "/libapp_printing.so", "/libapp_pincrypto.so" })
        EXPECT_FALSE(mapped.contains(library)) << library;
    // The thread that must be there does the same for the list of threads.
    EXPECT_TRUE(threads.contains(u"quarn-key-ring"_s)) << threads.join(u' ').toStdString();
    EXPECT_FALSE(threads.contains(u"QDBusConnection"_s)) << threads.join(u' ').toStdString();
}

TEST(Launcher, ProgramStartedThroughASymlinkFindsItsDataFolder)
{
    ProgramSandbox sandbox;
    ASSERT_NO_FATAL_FAILURE(sandbox.startSession());
    // Only the link is in bin and no data folder lies beside it, so the library is found only if
    // the program follows the link to its real place.
    const QString link = sandbox.path(u"bin/quarn"_s);
    QDir().mkpath(sandbox.path(u"bin"_s));
    ASSERT_TRUE(QFile::link(install(sandbox), link));
    const ProgramRun run = runProgram(sandbox, link, SIGTERM);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText.toStdString();
    EXPECT_TRUE(run.stderrText.contains(u"window shown"_s)) << run.stderrText.toStdString();
}

TEST(Launcher, AMissingLibraryOrEntryIsOneLineAndExitCodeOne)
{
    struct Case {
        const char* name;
        QString library;
        const char* says;
    };
    const Case cases[] = {
        { "no library", QString(), "cannot load the application library" },
        // A library that loads but is not the application.
        { "no entry", QStringLiteral(QUARN_FAKE_APP_WITHOUT_ENTRY), "has no entry point quarn_app_main" },
        { "no view", QStringLiteral(QUARN_FAKE_APP_WITHOUT_VIEW), "could not open its window" },
    };
    for (const Case& c : cases) {
        ProgramSandbox sandbox;
        // No signal is passed, so the program has to end by itself.
        const ProgramRun run = runProgram(sandbox, install(sandbox, c.library));
        EXPECT_EQ(run.status, QProcess::NormalExit) << c.name;
        EXPECT_EQ(run.exitCode, 1) << c.name;
        const QStringList lines = run.stderrText.split(u'\n', Qt::SkipEmptyParts);
        // Fatal, because first() below needs a line to be there. The empty part after the closing
        // newline was dropped by the split and is not counted.
        ASSERT_EQ(lines.size(), 1) << c.name << ": " << run.stderrText.toStdString();
        EXPECT_TRUE(lines.first().startsWith(u"quarn: "_s)) << c.name;
        EXPECT_TRUE(lines.first().contains(QString::fromLatin1(c.says)))
            << c.name << ": " << lines.first().toStdString();
    }
}
