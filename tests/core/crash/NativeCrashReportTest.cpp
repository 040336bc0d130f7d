// A crash file that an earlier run left: sent as a report of that run, or written to the local log
// when there is no crash-report address, and removed either way.
#include "core/crash/CrashReportClient.h"
#include "core/crash/CrashReporting.h"
#include "core/crash/NativeCrashReports.h"
#include "support/FakeBackend.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kEnvelopePath = u"/api/42/envelope/"_s;

// Two frames in the application library, one in no known module; the library lies in the user's
// home, whose name must not leave the computer.
QByteArray crashFileText()
{
    const QByteArray home = QDir::homePath().toUtf8();
    return "quarn-native-crash 1\n"
           "signal 11 SIGSEGV\n"
           "code 1\n"
           "address 0x10\n"
           "time 1750000000\n"
           "release quarn@1.0.0+7\n"
           "environment testlab\n"
           "tag app quarn\n"
           "frame 0x7f0000001234\n"
           "frame 0x7f0000002000\n"
           "frame 0x500\n"
           "module 0x7f0000000000 0x7f0000100000 0123456789abcdef0123456789abcdef01234567 "
        + home
        + "/quarn build/data/libapp.so\n"
          "module 0x7f1000000000 0x7f1000200000 - /usr/lib/x86_64-linux-gnu/libc.so.6\n"
          "end\n";
}

struct NativeCrashReportTest : ::testing::Test {
    FakeBackend backend;
    QTemporaryDir pending;

    CrashReportOptions options(bool withAddress)
    {
        CrashReportOptions o = quarnCrashReportOptions(u"prod"_s, u"quarn@2.0.0+9"_s);
        o.dsn = withAddress
            ? u"http://0123456789abcdef0123456789abcdef@127.0.0.1:%1/42"_s.arg(backend.url().port())
            : QString();
        o.pendingDirectory = pending.path();
        return o;
    }
    void leave(const QString& name, const QByteArray& text)
    {
        QFile file(QDir(pending.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QStringList left() const { return QDir(pending.path()).entryList(QDir::Files); }
};

QStringList g_logged;

void keepLogged(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_logged << message;
}

} // namespace

TEST_F(NativeCrashReportTest, IsSentAsAReportOfTheCrashedRunAndRemoved)
{
    backend.on(kEnvelopePath, FakeReply::json(QJsonObject { { u"id"_s, u"x"_s } }));
    leave(u"1750000000-42.crash"_s, crashFileText());
    CrashReportClient client(options(true));
    configureReportScope(client);
    takeNativeCrashFiles(client);
    EXPECT_EQ(left().filter(u".crash"_s), QStringList());
    QSignalSpy finished(&client, &CrashReportClient::reportFinished);
    client.sendPending();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(finished.at(0).at(1).toBool());
    EXPECT_TRUE(left().isEmpty());

    const FakeRequest request = backend.lastRequestTo(kEnvelopePath);
    const QJsonObject event = QJsonDocument::fromJson(request.body.split('\n').value(2)).object();
    EXPECT_EQ(event.value("level").toString(), u"fatal"_s);
    EXPECT_EQ(event.value("release").toString(), u"quarn@1.0.0+7"_s);
    EXPECT_EQ(event.value("environment").toString(), u"testlab"_s);
    EXPECT_EQ(event.value("timestamp").toString(), u"2025-06-15T15:06:40.000Z"_s);
    EXPECT_EQ(event.value("tags").toObject(), (QJsonObject { { "app", "quarn" } }));
    const QJsonObject exception
        = event.value("exception").toObject().value("values").toArray().at(0).toObject();
    EXPECT_EQ(exception.value("type").toString(), u"SIGSEGV"_s);
    EXPECT_EQ(exception.value("value").toString(), u"Segmentation fault at 0x10 (code 1)"_s);
    const QJsonObject mechanism = exception.value("mechanism").toObject();
    EXPECT_EQ(mechanism.value("handled").toBool(true), false);
    EXPECT_EQ(mechanism.value("meta").toObject().value("signal").toObject().value("number").toInt(), 11);
    // Outermost first, as the service reads them.
    QStringList frames;
    for (const QJsonValue& frame : exception.value("stacktrace").toObject().value("frames").toArray())
        frames << frame.toObject().value("instruction_addr").toString();
    EXPECT_EQ(frames, (QStringList { u"0x500"_s, u"0x7f0000002000"_s, u"0x7f0000001234"_s }));

    const QJsonArray images = event.value("debug_meta").toObject().value("images").toArray();
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images.at(0).toObject(),
        (QJsonObject { { "type", "elf" }, { "code_file", "~/quarn build/data/libapp.so" },
            { "image_addr", "0x7f0000000000" }, { "image_size", 0x100000 },
            { "code_id", "0123456789abcdef0123456789abcdef01234567" },
            { "debug_id", "67452301-ab89-efcd-0123-456789abcdef" } }));
    EXPECT_FALSE(images.at(1).toObject().contains("debug_id"));
    EXPECT_FALSE(request.body.contains(QDir::homePath().toUtf8()));
}

TEST_F(NativeCrashReportTest, WithoutAnAddressItGoesToTheLocalLogAndOddFilesGoToo)
{
    leave(u"1750000000-42.crash"_s, crashFileText());
    leave(u"1750000001-43.crash"_s, "not what the handler writes\n");
    leave(u"1750000002-44.crash"_s, "quarn-native-crash 1\nsignal 6 SIGABRT\ncode -6\nrelease quarn@1\n");
    // What else the folder holds is not the crash files' to take.
    leave(u"1750000003-45.crash.part"_s, "quarn-native-crash 1\n");
    leave(u"report-1.json"_s, "{}");
    CrashReportClient client(options(false));
    g_logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepLogged);
    takeNativeCrashFiles(client);
    qInstallMessageHandler(previous);

    EXPECT_EQ(left(), (QStringList { u"1750000003-45.crash.part"_s, u"report-1.json"_s }));
    EXPECT_TRUE(backend.requests().isEmpty());
    ASSERT_EQ(g_logged.size(), 3) << g_logged.join(u'\n').toStdString();
    EXPECT_EQ(g_logged.at(0),
        u"native crash of quarn@1.0.0+7 (testlab) at 2025-06-15T15:06:40Z: SIGSEGV, Segmentation fault "
        "at 0x10 (code 1); frames: libapp.so+0x1234 libapp.so+0x2000 0x500; modules: "
        "~/quarn build/data/libapp.so (0123456789abcdef0123456789abcdef01234567)"_s);
    EXPECT_TRUE(g_logged.at(1).contains(u"1750000001-43.crash"_s));
    // A file cut short while the process died still tells what it holds.
    EXPECT_TRUE(g_logged.at(2).contains(u"SIGABRT, Aborted at 0x0 (code -6); frames: ;"_s));
}
