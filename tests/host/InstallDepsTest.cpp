// The install script as a user without root and without sudo meets it: told what is missing and
// what to run as root, with exit code 1, and nothing tried.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(InstallDeps, WithoutRootOrSudoSaysWhatToRunAndEndsWithOne)
{
    // A PATH of its own: id answers a user's id, dpkg-query knows no package, and sudo and
    // apt-get do not exist (a call of apt-get would be found out by its absence).
    QTemporaryDir bin;
    auto tool = [&](const char* name, const char* body) {
        QFile file(QDir(bin.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#!/bin/sh\n") + body + "\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    };
    tool("id", "echo 1000");
    tool("dpkg-query", "exit 1");
    for (const char* name : { "bash", "grep", "dirname", "cat", "mapfile" }) {
        const QString real = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!real.isEmpty())
            QFile::link(real, QDir(bin.path()).filePath(QString::fromLatin1(name)));
    }
    QProcess script;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), bin.path());
    script.setProcessEnvironment(environment);
    script.start(QStandardPaths::findExecutable(QStringLiteral("bash")),
        { QStringLiteral(QUARN_SOURCE_DIR "/scripts/install-deps.sh") });
    ASSERT_TRUE(script.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(script.readAllStandardError());
    EXPECT_EQ(script.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("qt6-base-dev"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("apt-get install -y --no-install-recommends")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("As root"))) << err.toStdString();
}
