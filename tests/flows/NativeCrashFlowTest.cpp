// A run of the program that dies of a segmentation fault leaves a crash file; the next start sends
// it to the crash-report service and removes it.
#include "core/crash/NativeCrashFile.h"
#include "flows/ProgramFlowFixture.h"
#include "shell/startup/PlatformPlugins.h"
#include "support/ChildProgram.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <dlfcn.h>

using namespace Qt::StringLiterals;

namespace {

constexpr const char* kHomeVariable = "QUARN_CRASH_TEST_HOME";
const QString kEnvelopePath = u"/api/42/envelope/"_s;

// Not instrumented by the sanitizers: they would stop the store before it faults, or move the
// faulting instruction further into the function than the check below allows.
[[gnu::noinline]] __attribute__((no_sanitize("address", "undefined"))) void crashOnPurpose()
{
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

// The program as it starts, then a fault from inside its event loop.
int startAndCrash()
{
    // The parent's home: the crash folder lies where the parent's next start looks.
    qputenv("HOME", qgetenv(kHomeVariable));
    QTemporaryDir dir;
    ProgramOptions options;
    options.backend = AppConfig { u"prod"_s, FakeBackend::closedPortUrl().toString(), u"publishable"_s };
    options.keyStore = std::make_shared<MemoryKeyStore>();
    options.preferences = Preferences::openFile(dir.filePath(u"prefs.ini"_s));
    options.locale = QLocale(QLocale::English);
    const std::unique_ptr<Program> program = Program::start(std::move(options));
    QTimer::singleShot(0, [] { crashOnPurpose(); });
    return QCoreApplication::exec();
}

const bool registered = registerChildProgram("native_crash", startAndCrash);

// Where the program keeps its crash folder, once it has named its files' folder.
QString crashFolder()
{
    registerPlatformPlugins(appPlatformPlugins());
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(u"crash-reports"_s);
}

QStringList crashFiles()
{
    return QDir(crashFolder()).entryList({ u"*.crash"_s }, QDir::Files);
}

// The event of an envelope: its third line.
QJsonObject eventOf(const FakeRequest& request)
{
    return QJsonDocument::fromJson(request.body.split('\n').value(2)).object();
}

quint64 hexValue(const QJsonValue& value)
{
    return value.toString().mid(2).toULongLong(nullptr, 16);
}

struct NativeCrashFlow : ProgramFlowFixture { };

} // namespace

TEST_F(NativeCrashFlow, ACrashLeavesAFileThatTheNextStartSendsAndRemoves)
{
    ASSERT_TRUE(registered);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUARN_TEST_CHILD"_s, u"native_crash"_s);
    environment.insert(QString::fromLatin1(kHomeVariable), QDir::homePath());
    // What the dying child leaves in its temporary folders goes with this test's.
    environment.insert(u"TMPDIR"_s, dir.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << output.toStdString();

    const QStringList files = crashFiles();
    ASSERT_EQ(files.size(), 1) << output.toStdString();
    const QString path = QDir(crashFolder()).filePath(files.first());
    EXPECT_EQ(QFile::permissions(crashFolder()) & 0x7777, QFileDevice::Permissions(0x7700));
    EXPECT_EQ(QFile::permissions(path) & 0x7777, QFileDevice::Permissions(0x6600));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<NativeCrash> crash = readNativeCrash(file.readAll());
    file.close();
    ASSERT_TRUE(crash);
    EXPECT_EQ(crash->signalName, u"SIGSEGV"_s);
    EXPECT_EQ(crash->tags.value(u"app"_s), u"quarn"_s);

    // The next start sends it to the service.
    server.on(kEnvelopePath, FakeReply::json(QJsonObject { { u"id"_s, u"x"_s } }));
    crashReportDsn = u"http://0123456789abcdef0123456789abcdef@127.0.0.1:%1/42"_s.arg(server.url().port());
    startProgram();
    ASSERT_TRUE(waitUntil([&] { return !server.requestsTo(kEnvelopePath).isEmpty(); }));
    const QJsonObject event = eventOf(server.lastRequestTo(kEnvelopePath));
    EXPECT_EQ(event.value("level").toString(), u"fatal"_s);
    EXPECT_EQ(event.value("tags").toObject().value("app").toString(), u"quarn"_s);
    EXPECT_EQ(event.value("release").toString(), crash->release);
    const QJsonObject exception
        = event.value("exception").toObject().value("values").toArray().at(0).toObject();
    EXPECT_EQ(exception.value("type").toString(), u"SIGSEGV"_s);
    EXPECT_EQ(exception.value("mechanism").toObject().value("type").toString(), u"signalhandler"_s);

    // The innermost frame is the faulting instruction of crashOnPurpose, in the test program's
    // image, which carries its build id.
    Dl_info self {};
    ASSERT_TRUE(dladdr(reinterpret_cast<void*>(&crashOnPurpose), &self));
    const quint64 offset
        = reinterpret_cast<quint64>(&crashOnPurpose) - reinterpret_cast<quint64>(self.dli_fbase);
    QJsonObject program;
    for (const QJsonValue& image : event.value("debug_meta").toObject().value("images").toArray())
        if (image.toObject().value("code_file").toString() == QCoreApplication::applicationFilePath())
            program = image.toObject();
    ASSERT_FALSE(program.isEmpty()) << "the test program is not among the images";
    EXPECT_EQ(program.value("code_id").toString().size(), 40);
    const QJsonArray frames = exception.value("stacktrace").toObject().value("frames").toArray();
    ASSERT_GE(frames.size(), 3);
    const quint64 innermost = hexValue(frames.last().toObject().value("instruction_addr"));
    const quint64 base = hexValue(program.value("image_addr"));
    EXPECT_GE(innermost - base, offset);
    EXPECT_LT(innermost - base, offset + 64);

    EXPECT_TRUE(crashFiles().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return QDir(crashFolder()).entryList({ u"*.envelope"_s }).isEmpty(); }));
}
