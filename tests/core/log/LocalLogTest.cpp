/*
 * Log lines are sent through Qt's message handler and category rules, and what comes out is
 * checked as captured text, as files on disk and as enabled levels. Handler and rules belong to
 * the whole process, so a test that changes them puts them back before it ends. The file test must
 * also close its log before its temporary folder is removed.
 */
#include "core/log/LocalLog.h"

#include "core/errors/ErrorReporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Qt::StringLiterals;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QStringList g_captured;

// Qt takes a plain function pointer here, which can't carry state, so the lines go to a global
// that the test clears first. The level is dropped; the category and a space come before the
// message.
void capture(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    g_captured << QString::fromLatin1(context.category) + u' ' + message;
}

QFileDevice::Permissions permissionsOf(const QString& path)
{
    // Qt's own and the user's permission bits coincide on Linux; only the owner, group and other bits.
    return QFile::permissions(path)
        & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

} // namespace

TEST(LocalLog, ReportsReachTheLogWithoutACrashReportService)
{
    g_captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    ErrorReporter reporter;
    reporter.report(u"cash.pay"_s, std::runtime_error("boom"));
    // The old handler returns before the check, so whatever a failed check logs isn't captured
    // too.
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_captured, QStringList { u"quarn.report cash.pay: runtime_error: boom"_s });
}

TEST(LocalLog, FileStaysBoundedScrubbedAndPrivate)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"logs"_s);
    const QtMessageHandler previous = installLocalLog(folder, 4096);
    for (int i = 0; i < 200; ++i)
        qCWarning(lcStore).noquote() << "write failed for anna@example.org, line" << i;
    installLocalLog({}); // the log file of this test goes with its folder
    qInstallMessageHandler(previous);

    const QString path = QDir(folder).filePath(u"quarn.log"_s);
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_LE(log.size(), 4096);
    EXPECT_TRUE(QFile::exists(path + u".1"_s)) << "the older part is kept once";
    EXPECT_TRUE(text.contains(u"warning quarn.store: write failed for [email], line 199"_s))
        << text.right(200).toStdString();
    EXPECT_FALSE(text.contains(u"anna@"_s));
    EXPECT_EQ(permissionsOf(path), kOwnerOnly);
    // A folder needs the owner's execute bit as well, or its files can't be opened by path.
    EXPECT_EQ(permissionsOf(folder), kOwnerOnly | QFileDevice::ExeOwner);
}

TEST(LocalLog, DebugDetailIsOffUntilTheRulesTurnItOn)
{
    EXPECT_FALSE(lcReport().isDebugEnabled());
    EXPECT_TRUE(lcReport().isWarningEnabled());
    QLoggingCategory::setFilterRules(u"quarn.*.debug=true"_s);
    EXPECT_TRUE(lcStartup().isDebugEnabled());
    // Empty rules bring back the default levels, which the last check confirms and later tests in
    // the process rely on.
    QLoggingCategory::setFilterRules({});
    EXPECT_FALSE(lcStartup().isDebugEnabled());
}
